/*
 * Checks whole frames drawn by the Renderer into an offscreen target. Each test builds a scene,
 * draws it, then looks either at the order in which components were asked to draw or at the colour
 * of chosen pixels. World objects go through the camera and are sorted, while canvas objects
 * follow the hierarchy and need no camera. The probed pixels are worked out from the camera size
 * and the target size, so changing either in a test moves them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/Art.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Theme.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Reads four bytes per pixel in the order red, green, blue, alpha. Rows are found through the
// pitch, which may be larger than width times four. The coordinates are not checked, so they must
// lie inside the surface.
SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
}

// Notes the order it is drawn in.
class Marker : public Component, public Drawable {
  public:
    Marker(std::vector<std::string>* log, std::string name, bool canvas, int order)
        : log_(log), name_(std::move(name)), canvas_(canvas), order_(order) {}
    void Draw(DrawContext& context) override {
        log_->push_back(name_);
        // These values hold for a 540 by 960 target, so a Marker is only useful in tests that draw
        // at that size.
        EXPECT_EQ(context.viewport.h, 960);
        EXPECT_FLOAT_EQ(context.canvasScale, 0.5f);
        EXPECT_NE(context.textures, nullptr);
    }
    int sortingOrder() const override { return order_; }
    bool onCanvas() const override { return canvas_; }

  private:
    // Borrowed from the test and touched only in Draw, so the log has to live until the last frame
    // is drawn.
    std::vector<std::string>* log_;
    std::string name_;
    bool canvas_;
    int order_;
};

// With the default size of 5 the view is 10 units tall, which makes 96 px per unit on a 960 px
// target. The tag makes this the main camera.
GameObject* AddCamera(Scene& s, float size = 5.0f) {
    GameObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = size;
    // Tests recognise the bare background by its bytes, 0x20 for red and 0x40 for blue.
    camera->backgroundColor = Color::Hex(0x203040);
    return cam;
}

// Adds a sprite of 1 by 1 unit centred on the given point. The plain white picture takes on the
// tint as its colour, which keeps pixel checks exact.
SpriteRenderer* AddSquare(Scene& s, const char* name, Vector3 at, Color tint, int order,
                          const char* sprite = "white") {
    GameObject* o = s.CreateObject(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>(sprite, Vector2{1, 1});
    r->color = tint;
    r->SetSortingOrder(order);
    return r;
}

TEST(RendererDraw, WorldBySortingOrderThenCanvasInHierarchyOrder) {
    test::TestEngine t;
    std::vector<std::string> log;
    t.Load("Order", [&](Scene& s) {
        AddCamera(s);
        GameObject* root = s.CreateObject("Root");
        // The orders 50 and -50 would put the child first if canvas objects were sorted. The
        // parent is expected first, so for them sortingOrder is ignored.
        root->AddComponent<Marker>(&log, "canvas-parent", true, 50);
        GameObject* child = s.CreateObject("Child", &root->transform());
        child->AddComponent<Marker>(&log, "canvas-child", true, -50);
        s.CreateObject("A")->AddComponent<Marker>(&log, "world-high", false, 10);
        s.CreateObject("B")->AddComponent<Marker>(&log, "world-low", false, -10);
        // Two markers with equal order must keep the order of their creation, which calls for a
        // stable sort.
        s.CreateObject("C")->AddComponent<Marker>(&log, "world-zero-1", false, 0);
        s.CreateObject("D")->AddComponent<Marker>(&log, "world-zero-2", false, 0);
        GameObject* hidden = s.CreateObject("Hidden");
        hidden->AddComponent<Marker>(&log, "hidden", false, 0);
        hidden->SetActive(false);
    });
    t.Step();
    Offscreen target(540, 960);
    Renderer renderer(target.renderer(), nullptr, Art::Painter());
    renderer.Draw(t.engine());
    EXPECT_EQ(log, (std::vector<std::string>{"world-low", "world-zero-1", "world-zero-2",
                                             "world-high", "canvas-parent", "canvas-child"}));
}

TEST(RendererDraw, WithoutACameraOnlyCanvasWidgetsDraw) {
    test::TestEngine t;
    std::vector<std::string> log;
    t.Load("NoCamera", [&](Scene& s) {
        // The world marker is active and would draw with a camera present. Without one there is no
        // view to place it in, so it is skipped.
        s.CreateObject("W")->AddComponent<Marker>(&log, "world", false, 0);
        s.CreateObject("C")->AddComponent<Marker>(&log, "canvas", true, 0);
    });
    t.Step();
    Offscreen target(540, 960);
    Renderer renderer(target.renderer(), nullptr, Art::Painter());
    renderer.Draw(t.engine());
    EXPECT_EQ(log, std::vector<std::string>{"canvas"});
    // The play area still gets the default background.
    SDL_Color bg = PixelAt(target.surface(), 270, 480);
    EXPECT_EQ(bg.r, Color::ToByte(Theme::kBackground.r));
    EXPECT_EQ(bg.g, Color::ToByte(Theme::kBackground.g));
}

TEST(RendererDraw, BeforeAnySceneLoadsTheFrameIsJustTheBackground) {
    // Declared before the engine so that the folder outlives it; the settings file is inside.
    test::TempDir dir;
    EngineConfig config;
    config.prefsPath = dir.path() / "settings.db";
    config.headless = true;
    config.echoLog = false;
    // Built directly and not through the test helper, so no scene is loaded. Draw has to cope with
    // that and still clear the play area.
    Engine engine(config);
    Offscreen target(540, 960);
    Renderer renderer(target.renderer(), nullptr, Art::Painter());
    renderer.Draw(engine);
    SDL_Color bg = PixelAt(target.surface(), 270, 480);
    EXPECT_EQ(bg.g, Color::ToByte(Theme::kBackground.g));
}

TEST(RendererDraw, SpritesLandThroughTheCameraInsideTheLetterbox) {
    test::TestEngine t;
    t.Load("Sprites", [&](Scene& s) {
        AddCamera(s);
        // One unit is 96 play pixels; on a 1280x720 output the play area is
        // 405x720 at x 437, so one unit is 72 output pixels.
        AddSquare(s, "Red", {0, 0, 0}, Color(1, 0, 0), 0);
        AddSquare(s, "Green", {2, 3, 0}, Color(0, 1, 0), 0);
        // Drawn later by order though created first... and beneath Red by order.
        AddSquare(s, "BlueUnder", {0.25f, 0, 0}, Color(0, 0, 1), -1);
    });
    t.Step();
    Offscreen target(1280, 720);
    Renderer renderer(target.renderer(), nullptr, Art::Painter());
    renderer.Draw(t.engine());
    SDL_Surface* s = target.surface();
    // The play area is 720 * 540 / 960 = 405 px wide. The rest, 1280 - 405 = 875, is split between
    // the two bars, and 437.5 is cut to 437.
    EXPECT_EQ(renderer.viewport().x, 437);
    EXPECT_EQ(renderer.viewport().w, 405);
    // Bars are the letterbox colour, the play area the camera background.
    SDL_Color bar = PixelAt(s, 10, 360);
    EXPECT_EQ(bar.r, Color::ToByte(Theme::kLetterbox.r));
    EXPECT_EQ(bar.b, Color::ToByte(Theme::kLetterbox.b));
    // Only 3 px inside the left edge of the play area, so this also shows that the bar stops where
    // it should.
    SDL_Color bg = PixelAt(s, 440, 5);
    EXPECT_EQ(bg.r, 0x20);
    EXPECT_EQ(bg.b, 0x40);
    // The centre of the play area: red on top of blue.
    SDL_Color centre = PixelAt(s, 437 + 202, 360);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.b, 0);
    // Blue shows to the right of red, beyond red's half width of 36 px.
    SDL_Color right = PixelAt(s, 437 + 202 + 45, 360);
    // Blue is shifted by 0.25 * 72 = 18 px, so its right edge is 18 + 36 = 54 px from the centre.
    // The probe at 45 px lies between that and red's edge at 36.
    EXPECT_EQ(right.b, 255);
    // Green at (2, 3): 144 px right and 216 px up of the centre.
    SDL_Color green = PixelAt(s, 437 + 202 + 144, 360 - 216);
    // World y grows upwards and rows grow downwards, so 3 units up become 3 * 72 = 216 rows less.
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.r, 0);
}

TEST(RendererDraw, TintAboveOneBrightensAndInactiveSpritesVanish) {
    // Sets up a new engine, target and renderer for each call, so no cached texture or scene state
    // carries over. The pixel is returned by value because the target is gone once the call ends.
    auto render = [](Color tint, bool active) {
        test::TestEngine t;
        t.Load("Tint", [&](Scene& s) {
            AddCamera(s, 1.0f);
            SpriteRenderer* r = AddSquare(s, "Felt", {0, 0, 0}, tint, 0, "felt");
            // At camera size 1 the view is only 2 units tall, so a 4 unit sprite covers the screen
            // and the centre pixel is certain to show it.
            r->size = {4, 4};
            r->gameObject()->SetActive(active);
        });
        t.Step();
        Offscreen target(540, 960);
        Renderer renderer(target.renderer(), nullptr, Art::Painter());
        renderer.Draw(t.engine());
        return PixelAt(target.surface(), 270, 480);
    };
    SDL_Color plain = render(Color(1, 1, 1), true);
    SDL_Color bright = render(Color(2, 1, 1), true);
    SDL_Color gone = render(Color(1, 1, 1), false);
    // A tint clamped to 1 would give the same red as the plain sprite. The margin of 10 makes sure
    // the gain is more than rounding.
    EXPECT_GT(bright.r, plain.r + 10);
    // Green keeps a tint of 1, so only the channel that was raised may change.
    EXPECT_NEAR(bright.g, plain.g, 1);
    EXPECT_EQ(gone.r, 0x20);
    EXPECT_EQ(gone.b, 0x40);
}

TEST(RendererDraw, PerspectiveCameraDropsWhatIsBehindIt) {
    test::TestEngine t;
    Camera* camera = nullptr;
    t.Load("Behind", [&](Scene& s) {
        camera = AddCamera(s)->GetComponent<Camera>();
        camera->orthographic = false;
        AddSquare(s, "Red", {0, 0, 0}, Color(1, 0, 0), 0);
    });
    t.Step();
    Offscreen target(540, 960);
    Renderer renderer(target.renderer(), nullptr, Art::Painter());
    renderer.Draw(t.engine());
    // From z -10 the square is 10 units in front of the camera and covers the centre, which shows
    // that it draws at all before the camera moves.
    EXPECT_EQ(PixelAt(target.surface(), 270, 480).r, 255);
    // A camera glided onto the plane itself sees nothing there.
    camera->transform().SetPosition({0, 0, 0});
    renderer.Draw(t.engine());
    // The square is now at depth 0, where the perspective divide has no finite result. It has to
    // be dropped, which leaves the background.
    EXPECT_EQ(PixelAt(target.surface(), 270, 480).r, 0x20);
}

}  // namespace
}  // namespace df
