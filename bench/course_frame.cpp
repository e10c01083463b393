// Headless frame cost of the course scene on an 18-hole course with four players' balls
// rolling on the first hole, against a raw Box2D world holding copies of the same bodies
// stepped alone, in the same run.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "course/CourseReader.h"
#include "course/CourseWriter.h"
#include "course/Cup.h"
#include "course/HoleGrid.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/CourseHandOver.h"
#include "scenes/BuildList.h"
#include "scenes/GameScene.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 3000;
constexpr int kKickEvery = 90;  // keep the balls rolling
constexpr int kHoles = 18;

using Clock = std::chrono::steady_clock;

// The shipped holes over and over, each moved into its slot of an 18-hole course.
df::Course LongCourse() {
    std::vector<df::CourseHole> pool;
    for (const char* name : {"Switchback", "Lakeside", "Meadow"}) {
        auto read = df::CourseReader::ReadFile(std::filesystem::path(DISCFALL_SOURCE_DIR) /
                                               "courses" / (std::string(name) + ".xml"));
        for (std::size_t n = 0; read.ok() && n < read.course->holes->size(); ++n) {
            df::CourseHole hole = (*read.course->holes)[n];
            df::Vector3 back{-df::HoleGrid::SlotX(static_cast<int>(n) + 1), 0, 0};
            for (df::Tile& tile : *hole.tiles) {
                tile.position = tile.position + back;
            }
            hole.ballStartPosition = hole.ballStartPosition + back;
            hole.holePosition = hole.holePosition + back;
            pool.push_back(hole);
        }
    }
    df::Course course;
    course.courseName = "Long";
    course.holes.emplace();
    for (int n = 1; n <= kHoles; ++n) {
        df::CourseHole hole = pool[static_cast<std::size_t>(n - 1) % pool.size()];
        df::Vector3 slot{df::HoleGrid::SlotX(n), 0, 0};
        for (df::Tile& tile : *hole.tiles) {
            tile.position = tile.position + slot;
        }
        hole.ballStartPosition = hole.ballStartPosition + slot;
        hole.holePosition = hole.holePosition + slot;
        course.holes->push_back(hole);
    }
    return course;
}

void CopyWorld(b2World& from, b2World& into) {
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) {
            continue;
        }
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.bullet = body->IsBullet();
        b2Body* copy = into.CreateBody(&def);
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        body->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
}

template <typename Kick, typename Step>
double MeanMicros(Kick kick, Step step) {
    double sum = 0;
    for (int i = 0; i < kFrames; ++i) {
        if (i % kKickEvery == 0) {
            kick();
        }
        auto start = Clock::now();
        step();
        sum += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    return sum / kFrames;
}

b2Vec2 KickVelocity(std::mt19937& rng) {
    std::uniform_real_distribution<float> v(-9.0f, 9.0f);
    return {v(rng), v(rng)};
}

const char* Verdict(bool met) {
    return met ? "met" : "missed";
}

}  // namespace

int main() {
    auto dir = std::filesystem::temp_directory_path() / "discfall-bench-course";
    std::filesystem::create_directories(dir);
    if (auto error = df::CourseWriter::WriteFile(LongCourse(), dir / "Long.xml")) {
        std::fprintf(stderr, "course_frame: %s\n", error->c_str());
        return 1;
    }
    df::EngineConfig config;
    config.prefsPath = dir / "prefs.db";
    std::filesystem::remove(config.prefsPath);
    config.headless = true;
    config.echoLog = false;
    config.ads = "none";
    config.coursesDir = dir;
    config.dataDir = std::filesystem::path(DISCFALL_SOURCE_DIR) / "data";
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    df::CourseHandOver::WriteMultiplayer(engine.settings(), "Long", {"A", "B", "C", "D"});
    engine.scenes().LoadScene("Game", df::GameScene::kCourseIntent);
    engine.scenes().ApplyPending();
    engine.Step();

    df::Scene& scene = engine.activeScene();
    auto* gm = scene.Find("_GameManager")->GetComponent<df::GameManager>();
    if (gm->HoleCount() != kHoles) {
        std::fprintf(stderr, "course_frame: the course did not load: %s\n",
                     gm->courseProblem.c_str());
        return 1;
    }
    // The cups keep looking but take nobody, so all four balls keep rolling.
    for (df::Cup* cup : scene.Find("CourseParent")->GetComponentsInChildren<df::Cup>()) {
        cup->radius = 0.0f;
    }
    std::mt19937 rngGame(7);
    double frame = MeanMicros(
        [&] {
            for (df::Player& p : gm->players) {
                b2Vec2 v = KickVelocity(rngGame);
                p.ball->rig->SetVelocity({v.x, v.y});
                p.ball->canHit = false;
            }
        },
        [&] { engine.Step(); });

    b2World raw(b2Vec2(0.0f, 0.0f));
    CopyWorld(scene.physics().world(), raw);
    std::vector<b2Body*> rawBalls;
    for (b2Body* b = raw.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) {
            rawBalls.push_back(b);
        }
    }
    std::mt19937 rngRaw(7);
    double step = MeanMicros(
        [&] {
            for (b2Body* b : rawBalls) {
                b->SetLinearVelocity(KickVelocity(rngRaw));
            }
        },
        [&] { raw.Step(kDt, 8, 3); });

    constexpr double kFrameBudget = 1e6 / 60.0;
    double share = 100.0 * frame / kFrameBudget;
    double ratio = frame / step;
    std::printf("course_frame: %d holes, %zu rolling balls, %d bodies\n", kHoles, rawBalls.size(),
                raw.GetBodyCount());
    std::printf("  whole engine frame   %.1f us  (%.3f%% of a 16.7 ms frame)\n", frame, share);
    std::printf("  raw Box2D step       %.1f us\n", step);
    std::printf("  ratio frame / raw    %.2fx\n", ratio);
    std::printf("verdict: frame_to_raw %.3f goal <=3 %s\n", ratio, Verdict(ratio <= 3.0));
    std::printf("verdict: frame_share_percent %.3f goal <1 %s\n", share, Verdict(share < 1.0));
    std::filesystem::remove_all(dir);
    return 0;
}
