// A shot played through the pointer in the course scene rests where the course solver said it
// would: the solver is only worth its pars if its bodies and rules are the scene's own.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "app/Runner.h"
#include "course/CourseReader.h"
#include "course/CourseSolver.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"
#include "scenes/GameScene.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "shot/MouseManager.h"
#include "support/CoursePlayOf.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Press on the ball, drag back from the shot over a few frames, release.
std::deque<InputEvent> Drag(const Camera& camera, const MouseManager& mouse, Vector2 ball,
                            Vector2 direction, float power) {
    auto screen = [&camera](Vector2 world) {
        Vector3 s = camera.WorldToScreenPoint({world.x, world.y, 0});
        return Vector2{s.x, s.y};
    };
    float drag = mouse.DragForPower(power);
    std::deque<InputEvent> events;
    auto push = [&events](InputEvent::Kind kind, Vector2 at) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        events.push_back(e);
    };
    push(InputEvent::Kind::PointerDown, screen(ball));
    for (int i = 1; i <= 6; ++i) {
        push(InputEvent::Kind::PointerMove, screen(ball - direction * (drag * i / 6.0f)));
    }
    push(InputEvent::Kind::PointerUp, screen(ball - direction * drag));
    return events;
}

TEST(CourseShotFidelity, PointerShotsRestWhereTheSolverSays) {
    struct Case {
        float degrees;
        float power;
    };
    // Straight, off the walls, hard into corners: a line of play on the first hole.
    const Case shots[] = {{90.0f, 12.0f}, {60.0f, 30.0f}, {-25.0f, 30.0f}, {150.0f, 20.0f}};
    test::TestEngine t;
    SettingsStore& store = t.engine().settings();
    store.SetString("Course", "Lakeside");
    store.SetInt("IsMultiplayer", 0);
    Scene& scene = t.Load("Game", GameScene::Build, GameScene::kCourseIntent);
    auto* gm = scene.Find("_GameManager")->GetComponent<GameManager>();
    Runner runner(t.engine());
    std::deque<InputEvent> pending;
    runner.AddSource([&pending](std::int64_t, Input& input) {
        if (!pending.empty()) {
            input.Push(pending.front());
            pending.pop_front();
        }
    });
    runner.Run(30);
    ASSERT_TRUE(FlowOf(*gm).course);
    CourseSolver solver(*FlowOf(*gm).course);
    Ball* ball = gm->CurrentBall();
    for (const Case& c : shots) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, power " << c.power);
        Vector2 from = ball->transform().localPosition().xy();
        float rad = c.degrees * 3.14159265f / 180.0f;
        Vector2 direction{std::cos(rad), std::sin(rad)};
        float spin = ball->rig->angularVelocity();
        CourseSolver::Outcome expected = solver.Play(1, {from, direction, c.power, spin});
        ASSERT_FALSE(expected.sunk || expected.water);
        pending = Drag(*Camera::main(scene), *gm->aim, ball->transform().position().xy(), direction,
                       c.power);
        int strokes = gm->Players()[0].curStroke;
        runner.Run(60 * 20, [&] { return pending.empty() && ball->canHit(); });
        ASSERT_EQ(gm->Players()[0].curStroke, strokes + 1);
        EXPECT_LT(Vector2::Distance(ball->transform().localPosition().xy(), expected.rest), 0.05f)
            << "the solver said (" << expected.rest.x << ", " << expected.rest.y << ")";
    }
}

}  // namespace
}  // namespace df
