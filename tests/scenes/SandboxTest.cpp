#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Runner.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "scenes/SandboxScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

Vector2 ScreenOf(Scene& scene, Vector3 world) {
    Vector3 s = Camera::main(scene)->WorldToScreenPoint(world);
    return {s.x, s.y};
}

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
    EXPECT_GT(moved.y, 0.3f);
    EXPECT_GT(moved.x, 0.1f);
}

TEST(Sandbox, TheButtonCountsTaps) {
    test::TestEngine t;
    t.Load("Sandbox", SandboxScene::Build);
    t.Step();
    GameObject* button = t.scene().Find("TapButton");
    Vector2 at = button->GetComponent<RectTransform>()->screenRect().center();
    for (int i = 0; i < 2; ++i) {
        Push(t.engine(), InputEvent::Kind::PointerDown, at);
        t.Step();
        Push(t.engine(), InputEvent::Kind::PointerUp, at);
        t.Step();
    }
    EXPECT_EQ(t.scene().Find("Counter")->GetComponent<Text>()->text, "Taps: 2");
}

// The real game binary in a real window under the test display.
TEST(SandboxWindow, RendersTheTableAndWidgetsWhereTheyBelong) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    test::TempDir dir;
    auto shot = dir.path() / "sandbox.png";
    std::filesystem::path exe =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "discfall";
    std::string command = exe.string() + " --scene Sandbox --frames 40 --ads none --prefs " +
                          (dir.path() / "s.db").string() + " --screenshot " + shot.string() +
                          " --at-frame 30 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(image->w, 540);
    ASSERT_EQ(image->h, 960);
    auto pixel = [image](int x, int y) {
        const auto* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
        const Uint8* p = row + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    SDL_Color felt = pixel(270, 400);
    EXPECT_GT(felt.g, felt.r) << "green felt in the middle of the table";
    SDL_Color button = pixel(415, 733);
    EXPECT_GT(button.r, 200) << "the orange button at the lower right";
    EXPECT_LT(button.b, 120);
    SDL_Color card = pixel(270, 712);
    EXPECT_GT(card.r, 220) << "the light control card along the bottom";
    EXPECT_GT(card.g, 210);
    SDL_FreeSurface(image);
}

}  // namespace
}  // namespace df
