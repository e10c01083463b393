#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// A ball among round posts in a walled box: it meets several posts and walls on the way, so
// contacts, their order and the broad phase all shape its path.
struct Table {
    GameObject* ball = nullptr;
    Rigidbody2D* rig = nullptr;
    GameObject* hidden = nullptr;  // a post that is switched off

    void Build(Scene& s) {
        GameObject* walls = s.CreateObject("walls");
        walls->AddComponent<EdgeCollider2D>()->SetPoints(
            {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}, {-4, -4}});
        for (int i = 0; i < 9; ++i) {
            GameObject* post = s.CreateObject("post");
            post->transform().SetPosition(Vector2{-2.5f + 2.5f * (i % 3), -2.5f + 2.5f * (i / 3)});
            auto* circle = post->AddComponent<CircleCollider2D>();
            circle->SetRadius(0.35f);
            circle->SetRestitution(0.9f);
        }
        hidden = s.CreateObject("hidden post");
        hidden->transform().SetPosition(Vector2{1.2f, 0.0f});
        hidden->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        ball = s.CreateObject("ball");
        ball->transform().SetPosition(Vector2{-3.0f, -3.2f});
        rig = ball->AddComponent<Rigidbody2D>();
        rig->SetBullet(true);
        rig->SetLinearDamping(0.3f);
        auto* circle = ball->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.2f);
        circle->SetRestitution(0.6f);
    }
};

// Where the ball is every frame of a shot from the corner, bit for bit.
std::vector<Vector2> Shoot(test::TestEngine& t, Table& table, Vector2 velocity) {
    table.ball->transform().SetPosition(Vector2{-3.0f, -3.2f});
    table.rig->SetVelocity(velocity);
    table.rig->SetAngularVelocity(0.0f);
    std::vector<Vector2> path;
    for (int frame = 0; frame < 300; ++frame) {
        t.Step();
        path.push_back(table.ball->transform().position().xy());
    }
    return path;
}

bool SameBits(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector2)) == 0;
}

// After a restart a shot goes as in a freshly loaded scene, whatever the world went through
// before: other shots, a force added after the last step, a post switched off and on.
TEST(PhysicsRestart, AShotAfterARestartGoesAsInAFreshWorld) {
    const Vector2 shot{7.3f, 9.1f};
    test::TestEngine fresh;
    Table first;
    fresh.Load("S", [&](Scene& s) { first.Build(s); });
    first.hidden->SetActive(false);
    fresh.Step();
    fresh.scene().physics().Restart();
    std::vector<Vector2> expected = Shoot(fresh, first, shot);

    test::TestEngine used;
    Table second;
    used.Load("S", [&](Scene& s) { second.Build(s); });
    used.Step();
    for (Vector2 other : {Vector2{9.0f, 2.0f}, Vector2{-3.0f, 11.0f}, Vector2{12.0f, 12.5f}}) {
        Shoot(used, second, other);
    }
    second.hidden->SetActive(false);
    second.rig->AddForce({40.0f, 0.0f});
    used.scene().physics().Restart();
    std::vector<Vector2> path = Shoot(used, second, shot);
    EXPECT_TRUE(SameBits(expected, path));
    // The ball bounced about: the walls and posts are there after the restart.
    int turns = 0;
    for (std::size_t i = 2; i < path.size(); ++i) {
        Vector2 before = path[i - 1] - path[i - 2];
        Vector2 now = path[i] - path[i - 1];
        turns += Vector2::Dot(before, now) < 0.0f ? 1 : 0;
    }
    EXPECT_GE(turns, 3);
    // The post switched off stays off.
    for (Vector2 at : path) {
        EXPECT_GT(Vector2::Distance(at, {1.2f, 0.0f}), 0.69f);
    }
}

}  // namespace
}  // namespace df
