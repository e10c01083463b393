/*
 * Checks that NaN and infinite values are stopped before they reach the physics world. Each bad
 * value from a shared list is applied to a rolling disc in two runs: with stopOnNonFinite off it
 * must be ignored with a single log line while the game goes on, and with it on the process must
 * die. The flag is static, so a small scope object sets it before the table is built and restores
 * it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

namespace df {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Two discs side by side, the first rolling right.
struct Table {
    // Owns the engine and with it the scene, so the two pointers below are good only as long as
    // the Table lives.
    test::TestEngine t;
    Rigidbody2D* cue = nullptr;
    Rigidbody2D* target = nullptr;

    Table() {
        t.Load("S", [&](Scene& s) {
            cue = Disc(s, "cue", {0, 0});
            target = Disc(s, "target", {3, 0});
        });
        t.Step();
        cue->SetVelocity({1, 0});
        // The cue is already rolling when the bad value arrives, so a test can tell whether its
        // earlier motion survives.
        t.Step();
    }

    static Rigidbody2D* Disc(Scene& s, const std::string& name, Vector2 at) {
        GameObject* object = s.CreateObject(name);
        object->transform().SetPosition(at);
        auto* body = object->AddComponent<Rigidbody2D>();
        object->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        return body;
    }

    // One bad component in the position or velocity of either disc is enough to fail.
    bool AllFinite() const {
        for (const Rigidbody2D* b : {cue, target}) {
            Vector2 p = b->position();
            Vector2 v = b->velocity();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) ||
                !std::isfinite(v.y)) {
                return false;
            }
        }
        return true;
    }
};

// Sets PhysicsWorld::stopOnNonFinite for one test.
class StopOnNonFinite {
  public:
    // Remembers the old value before the body overwrites it, so the destructor can put it back
    // even when a test returns early.
    explicit StopOnNonFinite(bool stop) : saved_(PhysicsWorld::stopOnNonFinite) {
        PhysicsWorld::stopOnNonFinite = stop;
    }
    ~StopOnNonFinite() { PhysicsWorld::stopOnNonFinite = saved_; }
    // A copy would write the saved value back a second time, possibly in the middle of another
    // test.
    StopOnNonFinite(const StopOnNonFinite&) = delete;
    StopOnNonFinite& operator=(const StopOnNonFinite&) = delete;

  private:
    bool saved_;
};

struct Poison {
    const char* name;
    std::function<void(Table&)> apply;
    const char* logLine;
};

// The log lines are matched as whole strings, so rewording a message or renaming the cue means
// changing them here too.
const Poison kPoisons[] = {
    {"NaNImpulse",
     [](Table& w) {
         w.cue->AddForce({kNaN, 1}, ForceMode2D::Impulse);
     },
     "Physics: ignored a non-finite impulse on 'cue'"},
    {"InfiniteForce",
     [](Table& w) {
         w.cue->AddForce({0, -kInf});
     },
     "Physics: ignored a non-finite force on 'cue'"},
    {"NaNVelocity",
     [](Table& w) {
         w.cue->SetVelocity({kNaN, kNaN});
     },
     "Physics: ignored a non-finite velocity on 'cue'"},
    {"InfiniteSpin", [](Table& w) { w.cue->SetAngularVelocity(kInf); },
     "Physics: ignored a non-finite spin on 'cue'"},
    {"NaNPosition",
     [](Table& w) {
         w.cue->gameObject()->transform().SetPosition(Vector2{kNaN, 0});
     },
     "Physics: ignored a non-finite position of 'cue'"},
};

class PhysicsNonFinite : public ::testing::TestWithParam<Poison> {};

// Unguarded, one such value makes every disc it reaches vanish and the level never ends.
TEST_P(PhysicsNonFinite, IsKeptFromTheWorldWithOneLogLine) {
    StopOnNonFinite release(false);
    Table w;
    GetParam().apply(w);
    // The gap of 2 units takes about 120 steps at speed 1, so 240 leave ample time for the hit
    // checked at the end.
    w.t.Step(240);
    EXPECT_TRUE(w.AllFinite());
    // One line for all 240 steps. NaN differs even from itself, so a position compared with its
    // last value would look changed, and be reported, each step.
    EXPECT_EQ(w.t.engine().log().Count(GetParam().logLine), 1u);
    EXPECT_GT(w.target->velocity().x, 0.0f) << "the rolling disc still reaches the other one";
}

TEST_P(PhysicsNonFinite, StopsADebugBuild) {
    StopOnNonFinite debug(true);
    // The block runs in a child process, which builds its own Table there. The step is part of it,
    // so the stop may come from the call itself or from the step after it.
    EXPECT_DEATH(
        {
            Table w;
            GetParam().apply(w);
            w.t.Step();
        },
        "non-finite");
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Values, PhysicsNonFinite, ::testing::ValuesIn(kPoisons),
                         [](const auto& item) { return std::string(item.param.name); });

}  // namespace
}  // namespace df
