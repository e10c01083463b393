// Headless frame cost of the level scene on its busiest section while the
// discs are moving, against a raw Box2D world holding copies of the same
// bodies stepped alone, in the same run.
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "levels/SectionLibrary.h"
#include "levels/SectionManger.h"
#include "levels/SectionRecipe.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/BuildList.h"
#include "support/EngineVsRaw.h"

namespace {

// Returns the index of the usable section with the most pieces, or -1 when the library offers
// none. The comparison is strict, so the first of several equal sections wins.
int BusiestSection(const df::SectionLibrary& library) {
    int best = -1;
    std::size_t most = 0;
    for (int index : library.UsableIndices()) {
        const df::SectionTemplate* t = library.Get(index);
        // A target weighs four pieces and everything else one: 3 targets, 2 hazards and 5 boxes
        // count as 19.
        std::size_t pieces =
            t->targets.size() * 4 + t->hazards.size() + t->boxes.size() + t->bumpers.size();
        // The test on best lets the first section in even when it has no pieces at all.
        if (best < 0 || pieces > most) {
            best = index;
            most = pieces;
        }
    }
    return best;
}

}  // namespace

int main() {
    auto prefs = std::filesystem::temp_directory_path() / "discfall-bench-play.db";
    // A store left behind by an interrupted run would carry its state into this one, so it goes
    // before the engine is created.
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
    // The player is fetched by name and kicked along with the targets. These pointers are
    // collected once and used for every kick, so the bodies must stay alive throughout the timed
    // frames.
    discs.push_back(scene.Find("Player")->GetComponent<df::Rigidbody2D>());

    df::EngineVsRaw race;
    // TimeRaw seeds its own generator with 7 too, so both sides draw the same sequence of kick
    // velocities. Change both seeds together.
    std::mt19937 rng(7);
    race.TimeEngine(
        [&] {
            for (df::Rigidbody2D* d : discs) {
                b2Vec2 v = df::EngineVsRaw::KickVelocity(rng);
                d->SetVelocity({v.x, v.y});
            }
        },
        [&] { engine.Step(); });
    // Must come after TimeEngine: it copies the bodies as the engine's frames left them, and the
    // ratio printed below needs both times.
    race.TimeRaw(scene.physics().world());

    std::printf("play_frame: section %02d, %zu moving discs, %d bodies\n", busiest, discs.size(),
                race.rawBodies());
    race.PrintFigures();
    std::printf("verdict: frame_share_percent %.3f goal <1 %s\n", race.share(),
                race.share() < 1.0 ? "met" : "missed");
    std::printf("verdict: frame_to_raw %.3f goal <=3 %s\n", race.ratio(),
                race.ratio() <= 3.0 ? "met" : "missed");
    std::filesystem::remove(prefs);
    return 0;
}
