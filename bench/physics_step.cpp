// Cost of one physics step through the engine's wrapper (transform sync and
// contact delivery to components) against the same world stepped raw with
// Box2D, in the same run: 50 discs bouncing inside four walls.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr int kDiscs = 50;
constexpr float kHalf = 5.0f;  // walls at +-kHalf
constexpr float kRadius = 0.25f;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmup = 120;
constexpr int kRounds = 15;
constexpr int kStepsPerRound = 400;

struct DiscStart {
    b2Vec2 position;
    b2Vec2 velocity;
};

// The same discs for both worlds: a grid, random directions and speeds.
std::vector<DiscStart> Starts() {
    // The seed is fixed, so runs of the same build start from the same discs and their figures can
    // be compared.
    std::mt19937 rng(20261222);
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * b2_pi);
    std::uniform_real_distribution<float> speed(2.0f, 6.0f);
    std::vector<DiscStart> starts;
    for (int i = 0; i < kDiscs; ++i) {
        // Ten columns and five rows, 0.9 apart. Disc 23 is in column 3, row 2, at (-1.3, -0.2).
        // The spacing exceeds the 0.5 diameter and the outermost centre is at x = 4.1, so no disc
        // starts inside another or in a wall.
        float x = -4.0f + static_cast<float>(i % 10) * 0.9f;
        float y = -2.0f + static_cast<float>(i / 10) * 0.9f;
        // Angle and speed are drawn in separate statements to fix their order. As arguments of one
        // call they could be evaluated either way round, giving different discs.
        float a = angle(rng);
        float s = speed(rng);
        starts.push_back({{x, y}, {s * std::cos(a), s * std::sin(a)}});
    }
    return starts;
}

// Corners in order around the square. Both builders walk this array, so the two worlds get the
// same walls.
const b2Vec2 kCorners[] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};

void BuildRaw(b2World& world, const std::vector<DiscStart>& starts) {
    // A b2BodyDef is static by default, so the walls never move and need no mass.
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    for (int i = 0; i < 4; ++i) {
        b2EdgeShape edge;
        // The modulo closes the loop: edge 3 runs from corner 3 back to corner 0. CreateFixture
        // clones the shape, so the local edge may go out of scope after each pass.
        edge.SetTwoSided(kCorners[i], kCorners[(i + 1) % 4]);
        b2FixtureDef f;
        f.shape = &edge;
        f.friction = 0.0f;
        // Full restitution without friction, on walls and discs alike, keeps the discs bouncing
        // through thousands of steps instead of coming to rest and making the later rounds
        // cheaper.
        f.restitution = 1.0f;
        walls->CreateFixture(&f);
    }
    for (const DiscStart& s : starts) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = s.position;
        def.linearVelocity = s.velocity;
        // This slows spin only. Linear damping stays at Box2D's default of zero, so the discs'
        // travel is not braked.
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef f;
        f.shape = &circle;
        f.density = 1.0f;
        f.friction = 0.0f;
        f.restitution = 1.0f;
        body->CreateFixture(&f);
    }
}

// What a game component does on contact: look at the other side.
class ContactCounter : public df::Component {
  public:
    // One counter shared by every instance, on the walls and on the discs. It is never reset, so
    // the printed total also covers the warm-up and the whole-frame rounds.
    static inline long contacts = 0;
    void OnCollisionEnter2D(const df::Collision2D&) override { ++contacts; }
};

void BuildScene(df::Scene& scene, const std::vector<DiscStart>& starts) {
    df::GameObject* walls = scene.CreateObject("walls");
    auto* edge = walls->AddComponent<df::EdgeCollider2D>();
    std::vector<df::Vector2> loop;
    // Five points make four edges: the index wraps at 4, so the last point repeats corner 0 and
    // closes the square.
    for (int i = 0; i <= 4; ++i) {
        loop.emplace_back(kCorners[i % 4].x, kCorners[i % 4].y);
    }
    edge->SetPoints(loop);
    edge->SetFriction(0.0f);
    edge->SetRestitution(1.0f);
    walls->AddComponent<ContactCounter>();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        df::GameObject* disc = scene.CreateObject("disc" + std::to_string(i));
        disc->transform().SetPosition({starts[i].position.x, starts[i].position.y});
        auto* body = disc->AddComponent<df::Rigidbody2D>();
        body->SetVelocity({starts[i].velocity.x, starts[i].velocity.y});
        auto* circle = disc->AddComponent<df::CircleCollider2D>();
        circle->SetRadius(kRadius);
        circle->SetFriction(0.0f);
        circle->SetRestitution(1.0f);
        disc->AddComponent<ContactCounter>();
    }
}

// Reads the clock only around the whole batch, so its cost is spread over 400 steps instead of
// being added to each one. A batch of 6000 us returns 15 us per step.
template <typename F>
double MicrosPerStep(F step) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsPerRound; ++i) {
        step();
    }
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / kStepsPerRound;
}

// Takes a copy, so sorting leaves the caller's samples in order. The vector must not be empty. For
// an even count it returns the upper of the two middle values: 30 samples give element 15.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    std::vector<DiscStart> starts = Starts();

    b2World raw(b2Vec2(0.0f, 0.0f));
    raw.SetContinuousPhysics(true);
    BuildRaw(raw, starts);

    auto prefs = std::filesystem::temp_directory_path() / "discfall-bench-physics.db";
    df::EngineConfig config;
    config.prefsPath = prefs;
    config.headless = true;
    config.echoLog = false;
    df::Engine engine(config);
    // The builder captures starts by reference. That holds because starts is declared before the
    // engine and so outlives it.
    engine.scenes().Add("Bench", [&](df::Scene& scene) { BuildScene(scene, starts); });
    engine.scenes().LoadScene(0);
    engine.scenes().ApplyPending();
    // This reference belongs to the active scene, so no other scene may be loaded while the steps
    // below use it.
    df::PhysicsWorld& physics = engine.activeScene().physics();

    auto rawStep = [&] {
        // Takes the iteration counts from PhysicsWorld's own constants, so a change there reaches
        // the raw step too.
        raw.Step(kDt, df::PhysicsWorld::kVelocityIterations, df::PhysicsWorld::kPositionIterations);
    };
    auto wrapperStep = [&] { physics.Step(kDt); };
    // Steps the same scene as wrapperStep, so both timings advance one shared set of discs while
    // the raw world runs on its own.
    auto frameStep = [&] { engine.Step(); };
    for (int i = 0; i < kWarmup; ++i) {
        rawStep();
        wrapperStep();
    }
    // Interleaved rounds so drift in machine load hits all three alike.
    std::vector<double> rawTimes;
    std::vector<double> wrapperTimes;
    std::vector<double> frameTimes;
    for (int r = 0; r < kRounds; ++r) {
        // The raw step is timed on both sides of the wrapper's batch, so it ends with 30 samples
        // against 15 for each of the others.
        rawTimes.push_back(MicrosPerStep(rawStep));
        wrapperTimes.push_back(MicrosPerStep(wrapperStep));
        rawTimes.push_back(MicrosPerStep(rawStep));
        frameTimes.push_back(MicrosPerStep(frameStep));
    }
    double rawUs = Median(rawTimes);
    double wrapperUs = Median(wrapperTimes);
    double frameUs = Median(frameTimes);
    std::printf("physics_step: %d discs in four walls, %d rounds x %d steps, median of rounds\n",
                kDiscs, kRounds, kStepsPerRound);
    std::printf("  raw b2World::Step          %8.2f us/step\n", rawUs);
    std::printf("  PhysicsWorld::Step         %8.2f us/step  (%.3fx raw)\n", wrapperUs,
                wrapperUs / rawUs);
    std::printf("  Engine::Step (whole frame) %8.2f us/step  (%.3fx raw)\n", frameUs,
                frameUs / rawUs);
    std::printf("  contacts delivered: %ld, bodies: %zu, raw bodies: %d\n",
                ContactCounter::contacts, physics.bodyCount(), raw.GetBodyCount());
    // The wrapper adds contact collection and delivery on top of the raw step; keep it thin.
    double ratio = wrapperUs / rawUs;
    std::printf("verdict: wrapper_to_raw %.3f goal <=1.5 %s\n", ratio,
                ratio <= 1.5 ? "met" : "missed");
    std::filesystem::remove(prefs);
    return 0;
}
