/*
 * Builds a playground scene in code: a camera, a table with discs, a canvas of sample widgets and
 * the object that reads the mouse. The widgets work through callbacks that outlive the build, so
 * these capture pointers to the widgets they change rather than locals of the builder. Nothing
 * here runs per frame; after the build, the components carry the scene.
 */
#include "scenes/SandboxScene.h"

#include "assets/DiscSkin.h"
#include "levels/TableLayout.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "scenes/SandboxFlick.h"
#include "scenes/UiKit.h"

namespace df {

namespace {

// Anchors are fractions of the parent with y up, so (0.5, 1) is the middle of the top edge.
// Offsets from kTop are therefore negative to move inwards, and those from kBottom positive.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};

void BuildDiscs(Scene& scene) {
    const Vector2 spots[] = {
        {-1.2f, 0.8f}, {0.0f, 1.6f}, {1.1f, 0.4f}, {-0.5f, -1.0f}, {0.9f, -1.8f}};
    int i = 0;
    for (Vector2 at : spots) {
        GameObject* disc = TableLayout::BuildDisc(scene, "Disc", at, "disc");
        // Steps of 13 from 3 give the five discs skins 3, 16, 29, 42 and 55, so no two share a
        // catalogue number.
        disc->GetComponent<SpriteRenderer>()->sprite = DiscSkin::Catalogue(3 + i * 13).Key();
        ++i;
    }
    TableLayout::BuildDisc(scene, "Cue", {-1.3f, -1.7f}, "cue_ball");
}

// One of each widget, on a card across the bottom of the screen.
void BuildWidgets(Scene& scene) {
    GameObject* canvas = UiKit::Canvas(scene, "Canvas");
    Image* header = UiKit::Panel(scene, canvas, "Header", kTop, {1040, 150}, {0, -20},
                                 Color(0.05f, 0.16f, 0.18f, 0.92f));
    Text* title = UiKit::Label(scene, header->gameObject(), "Title",
                               "<b>Sandbox</b>  <size=34>drag a disc to flick it</size>", 56,
                               {0.5f, 0.5f}, {1000, 120});
    title->color = Theme::kInkLight;

    Image* card =
        UiKit::Panel(scene, canvas, "Controls", kBottom, {1040, 520}, {0, 20}, Theme::kPanel);
    GameObject* body = card->gameObject();
    Text* counter = UiKit::Label(scene, body, "Counter", "Taps: 0", 44, {0, 1}, {420, 90},
                                 {40, -30}, TextAnchor::MiddleLeft);
    counter->color = Theme::kInk;
    // The count must outlive this function, so the button's callback shares ownership of it. A
    // reference to a local int would dangle as soon as the build returned.
    auto taps = std::make_shared<int>(0);
    UiKit::MakeButton(scene, body, "TapButton", "Tap me", {1, 1}, {380, 130}, {-40, -20},
                      Theme::kPrimary,
                      [counter, taps] { counter->text = "Taps: " + std::to_string(++*taps); });

    GameObject* sliderBox = UiKit::Box(scene, body, "Slider", {0.5f, 1.0f}, {960, 80}, {0, -175});
    auto* slider = sliderBox->AddComponent<Slider>();
    slider->SetValue(0.5f);

    GameObject* fieldBox = UiKit::Box(scene, body, "NameField", {0, 0}, {480, 120}, {40, 150});
    fieldBox->AddComponent<InputField>()->placeholder = "Your name";

    GameObject* dropBox = UiKit::Box(scene, body, "HoleCount", {1, 0}, {420, 120}, {-40, 150});
    dropBox->AddComponent<Dropdown>()->options = {"9 Holes", "18 Holes"};

    Image* swatch =
        UiKit::Panel(scene, body, "Swatch", {0.5f, 0}, {960, 60}, {0, 40}, Theme::kSecondary);
    // The listener is added after SetValue(0.5f), so that first value does not reach it: the
    // swatch starts in plain kSecondary and takes a blend only once the slider changes.
    slider->onValueChanged.AddListener(
        [swatch](float v) { swatch->color = Color::Lerp(Theme::kSecondary, Theme::kPrimary, v); });
}

}  // namespace

void SandboxScene::Build(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 5.0f;
    TableLayout::BuildTable(scene);
    BuildDiscs(scene);
    BuildWidgets(scene);
    scene.CreateObject("Flick")->AddComponent<SandboxFlick>();
}

}  // namespace df
