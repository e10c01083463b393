// Headless frame cost of the level scene on its busiest section while the
// discs are moving, against a raw Box2D world holding copies of the same
// bodies stepped alone, in the same run.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "levels/SectionLibrary.h"
#include "levels/SectionManger.h"
#include "levels/SectionRecipe.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/BuildList.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 3000;
constexpr int kKickEvery = 90;  // keep the discs rolling

using Clock = std::chrono::steady_clock;

int BusiestSection(const df::SectionLibrary& library) {
    int best = -1;
    std::size_t most = 0;
    for (int index : library.UsableIndices()) {
        const df::SectionTemplate* t = library.Get(index);
        std::size_t pieces =
            t->targets.size() * 4 + t->hazards.size() + t->boxes.size() + t->bumpers.size();
        if (best < 0 || pieces > most) {
            best = index;
            most = pieces;
        }
    }
    return best;
}

// Copies every body of a world into a fresh one: same type, pose, damping,
// velocity and fixtures.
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
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        body->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
}

template <typename Kick, typename Step>
double MeanMicros(Kick kick, Step step) {
    std::vector<double> micros;
    for (int i = 0; i < kFrames; ++i) {
        if (i % kKickEvery == 0) {
            kick(i);
        }
        auto start = Clock::now();
        step();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (double m : micros) {
        sum += m;
    }
    return sum / static_cast<double>(micros.size());
}

b2Vec2 KickVelocity(std::mt19937& rng) {
    std::uniform_real_distribution<float> v(-9.0f, 9.0f);
    return {v(rng), v(rng)};
}

}  // namespace

int main() {
    auto prefs = std::filesystem::temp_directory_path() / "discfall-bench-play.db";
    std::filesystem::remove(prefs);
    df::EngineConfig config;
    config.prefsPath = prefs;
    config.headless = true;
    config.echoLog = false;
    config.ads = "none";
    config.dataDir = std::filesystem::path(DISCFALL_SOURCE_DIR) / "data";
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    engine.scenes().LoadScene("Game");
    engine.scenes().ApplyPending();
    engine.Step();

    // Swap the first section for the busiest template of the pool.
    df::SectionLibrary library;
    library.Load(config.dataDir / "sections");
    int busiest = BusiestSection(library);
    df::Scene& scene = engine.activeScene();
    auto* sequence = scene.Find("SectionManager")->GetComponent<df::SectionManger>();
    sequence->Sections[0]->SetActive(false);
    scene.Instantiate(df::SectionRecipe::Make(*library.Get(busiest)),
                      &scene.Find("SectionParent")->transform());
    scene.Find("BreakLine")->SetActive(false);
    engine.Step();

    std::vector<df::Rigidbody2D*> discs;
    for (df::GameObject* o : scene.FindGameObjectsWithTag("Target")) {
        discs.push_back(o->GetComponent<df::Rigidbody2D>());
    }
    discs.push_back(scene.Find("Player")->GetComponent<df::Rigidbody2D>());

    std::mt19937 rngGame(7);
    double frame = MeanMicros(
        [&](int) {
            for (df::Rigidbody2D* d : discs) {
                b2Vec2 v = KickVelocity(rngGame);
                d->SetVelocity({v.x, v.y});
            }
        },
        [&] { engine.Step(); });

    b2World raw(b2Vec2(0.0f, 0.0f));
    CopyWorld(scene.physics().world(), raw);
    std::vector<b2Body*> rawDiscs;
    for (b2Body* b = raw.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) {
            rawDiscs.push_back(b);
        }
    }
    std::mt19937 rngRaw(7);
    double step = MeanMicros(
        [&](int) {
            for (b2Body* b : rawDiscs) {
                b->SetLinearVelocity(KickVelocity(rngRaw));
            }
        },
        [&] { raw.Step(kDt, 8, 3); });

    constexpr double kFrameBudget = 1e6 / 60.0;
    std::printf("play_frame: section %02d, %zu moving discs, %d bodies\n", busiest, discs.size(),
                raw.GetBodyCount());
    double share = 100.0 * frame / kFrameBudget;
    std::printf("  whole engine frame   %.1f us  (%.3f%% of a 16.7 ms frame)\n", frame, share);
    std::printf("  raw Box2D step       %.1f us\n", step);
    std::printf("  ratio frame / raw    %.2fx\n", frame / step);
    std::printf("verdict: frame_share_percent %.3f goal <1 %s\n", share,
                share < 1.0 ? "met" : "missed");
    std::printf("verdict: frame_to_raw %.3f goal <=3 %s\n", frame / step,
                frame / step <= 3.0 ? "met" : "missed");
    std::filesystem::remove(prefs);
    return 0;
}
