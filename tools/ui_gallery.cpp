// Renders one screen with every widget to a PNG, to judge the interface's
// look: ui_gallery [out.png] [width height]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/Art.h"
#include "assets/Palette.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"

using namespace df;

namespace {

// The centre is an offset from the anchor in the parent. Callers that pass {} for centre and size
// place the box afterwards with Pin or Stretch.
GameObject* Box(Scene& s, const std::string& name, Transform* parent, Vector2 center,
                Vector2 size) {
    GameObject* o = s.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = center;
    return o;
}

// Returns the component so that the caller can style it further, as MakeButton does with the
// shadow.
Text* Label(Scene& s, Transform* parent, const std::string& text, Vector2 center, Vector2 size,
            int fontSize, TextAnchor align, Color color, bool bold = false) {
    auto* t = Box(s, "Text", parent, center, size)->AddComponent<Text>(text, fontSize);
    t->alignment = align;
    t->color = color;
    t->bold = bold;
    return t;
}

// The caption serves both as the object's name and as the text of a child label, which has the
// button's full size and sits 6 units above its centre.
Button* MakeButton(Scene& s, Transform* parent, const std::string& caption, Vector2 center,
                   Vector2 size, Color face, Color edge) {
    GameObject* o = Box(s, caption, parent, center, size);
    auto* b = o->AddComponent<Button>();
    b->color = face;
    b->edgeColor = edge;
    Text* t = Label(s, &o->transform(), caption, {0, 6}, size, 60, TextAnchor::MiddleCenter,
                    Color::White(), true);
    t->shadowColor = Color(0, 0, 0, 0.25f);
    return b;
}

// The widgets main opens and activates once the scene is built. Both are null until Build has run,
// and neither is owned here.
struct Gallery {
    InputField* name = nullptr;
    Dropdown* holes = nullptr;
};

void Build(Scene& s, Gallery& g) {
    GameObject* root = s.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    Transform* canvas = &root->transform();

    auto* felt = Box(s, "Table", canvas, {}, {})->AddComponent<Image>(Palette::kFelt, 0.0f);
    felt->gameObject()->GetComponent<RectTransform>()->Stretch();

    // Heads-up bar: level and coins.
    GameObject* level = Box(s, "Level", canvas, {}, {});
    // Pinned to the top left corner, 40 units in and 50 down. The coin plate mirrors this at the
    // top right by turning the sign of x.
    level->GetComponent<RectTransform>()->Pin({0, 1}, {330, 110}, {40, -50});
    level->AddComponent<Image>(Color(0.05f, 0.16f, 0.18f, 0.85f), 55.0f);
    Label(s, &level->transform(), "LEVEL <size=64>12</size>", {0, 0}, {330, 110}, 44,
          TextAnchor::MiddleCenter, Color::White(), true);
    GameObject* coins = Box(s, "Coins", canvas, {}, {});
    coins->GetComponent<RectTransform>()->Pin({1, 1}, {300, 110}, {-40, -50});
    coins->AddComponent<Image>(Color(0.05f, 0.16f, 0.18f, 0.85f), 55.0f);
    // The coin spans -135 to -55 and the amount beside it -50 to 130, so they keep 5 units apart
    // inside a plate that reaches 150 either way.
    GameObject* coin = Box(s, "Coin", &coins->transform(), {-95, 0}, {80, 80});
    auto* coinImage = coin->AddComponent<Image>(Theme::kCoin, 40.0f);
    coinImage->sprite = "coin";
    Label(s, &coins->transform(), "250", {40, 0}, {180, 110}, 56, TextAnchor::MiddleCenter,
          Theme::kCoin, true);

    // The settings card.
    GameObject* panel = Box(s, "Panel", canvas, {0, -90}, {940, 1500});
    auto* card = panel->AddComponent<Image>(Theme::kPanel, 56.0f);
    card->shadow = true;
    Transform* p = &panel->transform();
    // Places on the card count up from its centre, from -750 to 750. The title, 110 high at 650,
    // therefore ends 45 units below the top edge.
    Label(s, p, "<b>Settings</b>", {0, 650}, {800, 110}, 84, TextAnchor::MiddleCenter, Theme::kInk);
    Label(s, p, "Course <b>Park</b>  <size=36>9 holes, par 31</size>", {0, 560}, {800, 70}, 44,
          TextAnchor::MiddleCenter, Color(0.17f, 0.17f, 0.2f, 0.7f));

    Label(s, p, "Break position", {0, 480}, {800, 60}, 44, TextAnchor::MiddleLeft, Theme::kInk,
          true);
    auto* slider = Box(s, "Slider", p, {0, 400}, {780, 76})->AddComponent<Slider>();
    slider->SetValue(0.62f);

    Label(s, p, "Player name", {0, 310}, {800, 60}, 44, TextAnchor::MiddleLeft, Theme::kInk, true);
    g.name = Box(s, "Name", p, {0, 220}, {800, 130})->AddComponent<InputField>();
    g.name->SetText("Ann");
    auto* course = Box(s, "CourseName", p, {0, 70}, {800, 130})->AddComponent<InputField>();
    course->placeholder = "Course name";

    g.holes = Box(s, "Holes", p, {0, -80}, {800, 130})->AddComponent<Dropdown>();
    g.holes->options = {"9 Holes", "18 Holes"};
    // The index counts from 0, so 1 picks "18 Holes"; the options have to be filled in first.
    g.holes->SetValueWithoutNotify(1);

    MakeButton(s, p, "PLAY", {0, -470}, {760, 180}, Theme::kPrimary, Theme::kPrimaryDark);
    // The pair spans -380 to -10 and 10 to 380, matching the width of PLAY with a gap of 20. The
    // press in main is worked out from this button's centre, so moving it or the card means
    // changing the numbers there too.
    MakeButton(s, p, "VIDEO", {-195, -650}, {370, 150}, Theme::kSecondary, Theme::kSecondaryDark);
    Button* off =
        MakeButton(s, p, "50 COINS", {195, -650}, {370, 150}, Theme::kSuccess, Theme::kSuccessDark);
    off->interactable = false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "ui_gallery.png";
    // The size counts only when both numbers are given: with a width alone, the picture stays 540
    // by 960.
    int w = argc > 3 ? std::atoi(argv[2]) : 540;
    int h = argc > 3 ? std::atoi(argv[3]) : 960;

    EngineConfig config;
    config.headless = true;
    config.echoLog = false;
    config.screenWidth = w;
    config.screenHeight = h;
    config.prefsPath = std::filesystem::temp_directory_path() / "ui_gallery_settings.db";
    Engine engine(config);
    Gallery g;
    // Build runs when the scene is loaded, not here, and fills g through the reference, so g is
    // read only after the load below.
    engine.scenes().Add("Gallery", [&](Scene& s) { Build(s, g); });
    engine.scenes().LoadScene(0);
    engine.scenes().ApplyPending();
    engine.Step();
    // Hold a finger on VIDEO to show the pressed look.
    InputEvent press;
    press.kind = InputEvent::Kind::PointerDown;
    // The card's centre lies at 960 - 90 = 870 from the bottom of a 1080 by 1920 canvas, and VIDEO
    // 650 below that, at 220. Pointer places count down from the top in pixels, so at 540 by 960
    // the press lands at (172.5, 850).
    press.position = {(540.0f - 195.0f) * w / 1080.0f, (1920.0f - (870.0f - 650.0f)) * h / 1920.0f};
    engine.input().Push(press);
    engine.Step();
    // Opened only after the press has been stepped. No PointerUp is ever pushed, so the finger
    // stays down for the picture.
    g.holes->Show();
    g.name->ActivateInputField();
    engine.Step();
    engine.Step();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into the surface, so no window is needed, but the
    // surface must outlive it.
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    int rc = 1;
    {
        Fonts fonts;
        Renderer renderer(sdl, &fonts, Art::Painter());
        renderer.Draw(engine);
        renderer.Present();
        // Saved after Present, since SDL may hold drawing commands back until then. IMG_SavePNG
        // returns 0 on success, and rc becomes the exit code.
        rc = IMG_SavePNG(surface, out.c_str()) == 0 ? 0 : 1;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    std::printf("%s %s\n", rc == 0 ? "wrote" : "could not write", out.c_str());
    return rc;
}
