// Drags of different lengths straight back from the ball are different shots: on the old scale
// everything past 70 px of a 540 px wide screen was the same full-power shot.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "app/Runner.h"
#include "platform/core/Scene.h"
#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "progress/CourseHandOver.h"
#include "scenes/GameScene.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "support/CoursePlayOf.h"
#include "support/TestEngine.h"

namespace df {
namespace {

struct Rest {
    std::int64_t framesAfterRelease = 0;
    Vector2 at;  // where it rests, or the cup it dropped in
    bool dropped = false;
};

// Pebble Lagoon's first tee at 540x960: a press on the ball, the drag down over eight frames,
// the release, then frames until the ball rests.
Rest ShootFromTheTee(float pixels) {
    test::TestEngine t(test::Sized({540, 960}));
    CourseHandOver::WriteOnePlayer(t.engine().settings(), "Pebble Lagoon");
    Scene& scene = t.Load("Game", GameScene::Build, GameScene::kCourseIntent);
    t.Step(30);
    auto* gm = scene.Find("_GameManager")->GetComponent<GameManager>();
    Ball* ball = gm->CurrentBall();
    Vector3 s = Camera::main(scene)->WorldToScreenPoint(ball->transform().position());
    const std::int64_t start = t.engine().time().frameCount() + 1;
    std::string text =
        std::to_string(start) + " down " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
    for (int i = 1; i <= 8; ++i) {
        text += std::to_string(start + i) + " move " + std::to_string(s.x) + " " +
                std::to_string(s.y + pixels * static_cast<float>(i) / 8.0f) + "\n";
    }
    const std::int64_t release = start + 9;
    text += std::to_string(release) + " up " + std::to_string(s.x) + " " +
            std::to_string(s.y + pixels) + "\n";
    std::string error;
    auto script = InputScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    Runner runner(t.engine());
    runner.PlayScript(std::move(*script));
    runner.Run(20);
    EXPECT_FALSE(ball->canHit()) << "the drag shot";
    const Vector2 cup = FlowOf(*gm).CurrentHole()->holePosition.xy();
    runner.Run(60 * 30, [&] { return ball->canHit() || FlowOf(*gm).curHole != 1; });
    Rest rest{t.engine().time().frameCount() - release, ball->transform().localPosition().xy(),
              FlowOf(*gm).curHole != 1};
    if (rest.dropped) {
        rest.at = cup;
    }
    std::cout << pixels << " px: " << (rest.dropped ? "drops in the cup " : "rests ")
              << rest.framesAfterRelease << " frames after release at (" << rest.at.x << ", "
              << rest.at.y << ")\n";
    return rest;
}

TEST(CoursePowerDrag, EightyOneTwentyAndOneSixtyPixelsAreThreeShots) {
    Rest a = ShootFromTheTee(80.0f);
    Rest b = ShootFromTheTee(120.0f);
    Rest c = ShootFromTheTee(160.0f);
    // Straight up at the cup: the short drag stops short of it, the longer ones reach it the
    // sooner the longer they are.
    EXPECT_FALSE(a.dropped);
    EXPECT_TRUE(b.dropped);
    EXPECT_TRUE(c.dropped);
    EXPECT_GT(a.framesAfterRelease, b.framesAfterRelease);
    EXPECT_GT(b.framesAfterRelease, c.framesAfterRelease + 10);
}

}  // namespace
}  // namespace df
