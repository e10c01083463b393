// Headless frame cost of the course scene on an 18-hole course with four players' balls
// rolling on the first hole (a windmill's, whose blades turn as they roll; the course also
// holds gates, bumpers and portals), against a raw Box2D world holding copies of the same bodies
// stepped alone, in the same run.
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "course/CoursePlay.h"
#include "course/CourseReader.h"
#include "course/CourseWriter.h"
#include "course/Cup.h"
#include "course/HoleGrid.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/CourseHandOver.h"
#include "scenes/BuildList.h"
#include "scenes/GameScene.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "support/EngineVsRaw.h"
#include "support/QuietEngine.h"

namespace {

// Used both to build the course and to check, once the scene is up, that all of it was loaded.
constexpr int kHoles = 18;

// The shipped holes, the moving obstacles' first, over and over, each moved into its slot of an
// 18-hole course.
df::Course LongCourse() {
    std::vector<df::CourseHole> pool;
    for (const char* name : {"Windmill Way", "Switchback", "Lakeside", "Meadow"}) {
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

}  // namespace

int main() {
    auto dir = std::filesystem::temp_directory_path() / "discfall-bench-course";
    std::filesystem::create_directories(dir);
    if (auto error = df::CourseWriter::WriteFile(LongCourse(), dir / "Long.xml")) {
        std::fprintf(stderr, "course_frame: %s\n", error->c_str());
        return 1;
    }
    df::EngineConfig config = bench::QuietConfig();
    config.memoryStore = false;
    config.prefsPath = dir / "prefs.db";
    std::filesystem::remove(config.prefsPath);
    config.coursesDir = dir;
    config.dataDir = std::filesystem::path(DISCFALL_SOURCE_DIR) / "data";
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    df::CourseHandOver::WriteMultiplayer(engine.settings(), "Long", {"A", "B", "C", "D"});
    engine.scenes().LoadScene("Game", df::GameScene::kCourseIntent);
    engine.scenes().ApplyPending();
    engine.Step();

    df::Scene& scene = engine.activeScene();
    auto* play = scene.Find("_GameManager")->GetComponent<df::CoursePlay>();
    if (play->flow().HoleCount() != kHoles) {
        std::fprintf(stderr, "course_frame: the course did not load: %s\n",
                     play->flow().courseProblem.c_str());
        return 1;
    }
    // The cups keep looking but take nobody, so all four balls keep rolling.
    for (df::Cup* cup : scene.Find("CourseParent")->GetComponentsInChildren<df::Cup>()) {
        cup->radius = 0.0f;
    }
    df::EngineVsRaw race;
    std::mt19937 rng(7);
    race.TimeEngine(
        [&] {
            for (const df::Player& p : play->roster().Players()) {
                b2Vec2 v = df::EngineVsRaw::KickVelocity(rng);
                p.ball->rig->SetVelocity({v.x, v.y});
                p.ball->AllowShot(false);
            }
        },
        [&] { engine.Step(); });
    race.TimeRaw(scene.physics().world());

    std::printf("course_frame: %d holes, %zu rolling balls, %d bodies\n", kHoles, race.rawMoving(),
                race.rawBodies());
    race.PrintFigures();
    std::printf("verdict: frame_to_raw %.3f goal <=2 %s\n", race.ratio(),
                race.ratio() <= 2.0 ? "met" : "missed");
    std::printf("verdict: frame_share_percent %.3f goal <1 %s\n", race.share(),
                race.share() < 1.0 ? "met" : "missed");
    std::filesystem::remove_all(dir);
    return 0;
}
