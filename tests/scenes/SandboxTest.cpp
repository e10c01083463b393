/*
 * Tests the sandbox scene from the inside and from the outside. The first tests push pointer
 * events into an engine in the same process and read the scene's objects. The window tests run the
 * game's binary as a separate program, have it save a screenshot, and judge the colours of single
 * pixels. There Shoot has to come first, as it fills the picture that Pixel reads, and each test
 * checks that picture before using it.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Runner.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SandboxScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Goes through the scene's main camera, so a drag given in world units lands on the right pixels
// whatever the screen size.
Vector2 ScreenOf(Scene& scene, Vector3 world) {
    Vector3 s = Camera::main(scene)->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Only queues the event. The tests step a frame after each one, so press, move and release arrive
// in separate frames.
void Push(Engine& engine, InputEvent::Kind kind, Vector2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    engine.input().Push(e);
}

TEST(Sandbox, ADragOnADiscFlicksIt) {
    test::TestEngine t;
    t.Load("Sandbox", SandboxScene::Build);
    t.Step();
    GameObject* cue = t.scene().Find("Cue");
    Vector3 start = cue->transform().position();
    Push(t.engine(), InputEvent::Kind::PointerDown, ScreenOf(t.scene(), start));
    t.Step();
    Push(t.engine(), InputEvent::Kind::PointerMove,
         ScreenOf(t.scene(), start + Vector3(0.5f, 1, 0)));
    t.Step();
    Push(t.engine(), InputEvent::Kind::PointerUp, ScreenOf(t.scene(), start + Vector3(0.5f, 1, 0)));
    t.Step(30);
    Vector3 moved = cue->transform().position() - start;
    // The drag goes 0.5 to the right and 1 up. The bounds ask for a clear move in that direction,
    // not for an exact distance.
    EXPECT_GT(moved.y, 0.3f);
    EXPECT_GT(moved.x, 0.1f);
}

TEST(Sandbox, TheButtonCountsTaps) {
    test::TestEngine t;
    t.Load("Sandbox", SandboxScene::Build);
    t.Step();
    GameObject* button = t.scene().Find("TapButton");
    Vector2 at = button->GetComponent<RectTransform>()->screenRect().center();
    // Two full rounds of press and release must count as two taps, not as four events.
    for (int i = 0; i < 2; ++i) {
        Push(t.engine(), InputEvent::Kind::PointerDown, at);
        t.Step();
        Push(t.engine(), InputEvent::Kind::PointerUp, at);
        t.Step();
    }
    EXPECT_EQ(t.scene().FindComponent<Text>("Counter")->text, "Taps: 2");
}

// The real game binary in a real window under the test display: a shot of
// frame 30, with or without a recorded drag of the cue disc.
class SandboxWindow : public ::testing::Test {
  protected:
    // Skipping here keeps the test body from running, so no window is opened without a display.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "no display";
        }
    }
    // The picture is still null after a skip or when Shoot stopped early.
    ~SandboxWindow() override {
        if (image_) {
            SDL_FreeSurface(image_);
        }
    }

    // Expects the game's binary in the same folder as the test's own, which it finds through
    // /proc. The run lasts 40 frames and the shot is taken at frame 30. A failed assertion leaves
    // only this helper, so callers must check image_ afterwards.
    void Shoot(const std::string& script) {
        auto shot = dir_.path() / "sandbox.png";
        std::filesystem::path exe =
            std::filesystem::canonical("/proc/self/exe").parent_path() / "discfall";
        std::string command = exe.string() + " --scene Sandbox --frames 40 --ads none --prefs " +
                              (dir_.path() / "s.db").string() + " --screenshot " + shot.string() +
                              " --at-frame 30";
        if (!script.empty()) {
            auto file = dir_.path() / "drag.txt";
            // The unnamed stream closes at the end of the statement, so the script is fully
            // written before the game reads it.
            std::ofstream(file) << script;
            command += " --input " + file.string();
        }
        ASSERT_EQ(std::system((command + " > /dev/null 2>&1").c_str()), 0) << command;
        SDL_Surface* raw = IMG_Load(shot.string().c_str());
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        // Fixes the byte order in memory to red, green, blue, alpha, whatever the PNG held; Pixel
        // relies on four bytes in that order.
        image_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }

    // Rows may be padded, so y steps by the pitch and only x by four bytes. Nothing checks the
    // range: the point must lie inside the picture.
    SDL_Color Pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(image_->pixels) + y * image_->pitch;
        const Uint8* p = row + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

    // Green must beat red by more than 40, with blue above red too. White fails, as 255 is not
    // greater than 255 + 40.
    static bool IsFelt(SDL_Color c) { return c.g > c.r + 40 && c.b > c.r; }

    test::TempDir dir_;
    SDL_Surface* image_ = nullptr;
};

// Where the cue disc rests in the sandbox, in pixels of a 540x960 play area.
constexpr int kCueX = 153;  // beside the centre dot
constexpr int kCueY = 643;

TEST_F(SandboxWindow, RendersTheTableAndWidgetsWhereTheyBelong) {
    Shoot("");
    ASSERT_NE(image_, nullptr);
    // The sample points below are fixed pixels, so they mean something only at exactly this size.
    ASSERT_EQ(image_->w, 540);
    ASSERT_EQ(image_->h, 960);
    EXPECT_TRUE(IsFelt(Pixel(270, 400))) << "green felt in the middle of the table";
    SDL_Color button = Pixel(415, 733);
    EXPECT_GT(button.r, 200) << "the orange button at the lower right";
    EXPECT_LT(button.b, 120);
    SDL_Color card = Pixel(270, 712);
    EXPECT_GT(card.r, 220) << "the light control card along the bottom";
    EXPECT_GT(card.g, 210);
    SDL_Color cue = Pixel(kCueX, kCueY);
    EXPECT_GT(cue.r, 200) << "the white cue disc";
    EXPECT_GT(cue.b, 200);
}

TEST_F(SandboxWindow, ARecordedDragMovesTheDisc) {
    // Each line gives a frame, an action and a point. The press lands 8 pixels left of the disc's
    // sample point, and the release at frame 10 leaves 20 frames of travel before the shot.
    Shoot("5 down 145 643\n7 move 170 600\n9 move 195 560\n10 up 195 560\n");
    ASSERT_NE(image_, nullptr);
    EXPECT_TRUE(IsFelt(Pixel(kCueX, kCueY))) << "the cue disc has left its spot";
}

}  // namespace
}  // namespace df
