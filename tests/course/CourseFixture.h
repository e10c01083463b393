#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/CourseTestSupport.h"
#include "course/CourseWriter.h"
#include "course/GameUI.h"
#include "course/HoleGrid.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "progress/CourseHandOver.h"
#include "scenes/GameScene.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "shot/MouseManager.h"
#include "support/CoursePlayOf.h"
#include "support/TestEngine.h"

namespace df::test {

// The course scene on courses sketched in the test. A hole is 11 rows of 9 characters:
//   .  empty   f fairway   g green   r rough   s sand   w water   b boost arrows (up)
//   W  windmill   G sliding gate   B bumper   P portal (facing up)
//   T  the tee (fairway)   C the cup (fairway)
class CourseFixture : public ::testing::Test {
  protected:
    using Sketch = std::vector<std::string>;

    static EngineConfig Config(const std::filesystem::path& courses) {
        EngineConfig config;
        config.coursesDir = courses;
        config.ads = "none";
        return config;
    }

    static Course Draw(const std::string& name, const std::vector<Sketch>& holes, int par = 3) {
        Course course;
        course.courseName = name;
        course.holes.emplace();
        for (std::size_t n = 0; n < holes.size(); ++n) {
            int number = static_cast<int>(n) + 1;
            CourseHole hole;
            hole.par = par;
            hole.tiles.emplace();
            for (int r = 0; r < HoleGrid::kRows; ++r) {
                for (int c = 0; c < HoleGrid::kColumns; ++c) {
                    char mark = holes[n][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                    Tile tile;
                    tile.position = HoleGrid::CellCentre(number, {c, r});
                    tile.spriteName = Picture(mark);
                    if (mark == 'T') {
                        hole.ballStartPosition = tile.position;
                    }
                    if (mark == 'C') {
                        hole.holePosition = tile.position;
                    }
                    hole.tiles->push_back(tile);
                }
            }
            course.holes->push_back(hole);
        }
        return course;
    }

    static std::string Picture(char mark) {
        switch (mark) {
            case 'f':
            case 'T':
            case 'C':
                return "Course_1";
            case 'r':
                return "Course_2";
            case 's':
                return "Course_3";
            case 'w':
                return "Course_4";
            case 'g':
                return "Course_20";
            case 'b':
                return "Course_24";
            case 'W':
                return "Course_25";
            case 'G':
                return "Course_26";
            case 'B':
                return "Course_27";
            case 'P':
                return "Course_28";
            default:
                return "";
        }
    }

    // A straight lane up the middle column: tee at the bottom, cup at the top.
    static Sketch Lane() {
        return {".........", "....C....", "....f....", "....f....", "....f....", "....f....",
                "....f....", "....f....", "....f....", "....T....", "........."};
    }
    static Sketch Filled(char mark) {
        Sketch hole(HoleGrid::kRows, std::string(HoleGrid::kColumns, mark));
        hole[1][4] = 'C';
        hole[9][4] = 'T';
        return hole;
    }

    void Save(const Course& course) {
        ASSERT_FALSE(CourseWriter::WriteFile(course, courses_ / (*course.courseName + ".xml")));
    }

    void Play(const std::string& course, const std::vector<std::string>& names = {}) {
        if (names.empty()) {
            CourseHandOver::WriteOnePlayer(t.engine().settings(), course);
        } else {
            CourseHandOver::WriteMultiplayer(t.engine().settings(), course, names);
        }
        if (t.engine().scenes().IndexOf("Menu") < 0) {
            t.engine().scenes().Add("Menu", [](Scene&) {});
        }
        t.Load("Game", GameScene::Build, GameScene::kCourseIntent);
        t.Step();
        gm = t.scene().Find("_GameManager")->GetComponent<GameManager>();
        ui = PlayOf(*gm).ui;
    }

    Ball* BallOf(int player) { return gm->Players()[static_cast<std::size_t>(player)].ball; }
    // Course space, where tiles and starts are given.
    Vector3 At(int player) { return BallOf(player)->transform().localPosition(); }
    // Sets a ball rolling from a course-space point, as after a shot.
    void Roll(int player, Vector3 from, Vector2 velocity) {
        Ball* ball = BallOf(player);
        ball->transform().SetLocalPosition(from);
        ball->rig->SetVelocity(velocity);
        ball->AllowShot(false);
    }
    // Until the player's ball rests or leaves the hole.
    void Settle(int player, int frames = 900) {
        for (int i = 0; i < frames && !BallOf(player)->canHit(); ++i) {
            t.Step();
        }
    }

    course_test::ScratchDir courses_;
    TestEngine t{Config(courses_.path())};
    GameManager* gm = nullptr;
    GameUI* ui = nullptr;
};

}  // namespace df::test
