// Tiles laid edge to edge show no background between them, whatever the window's size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameArt.h"
#include "course/CourseTestSupport.h"
#include "course/CourseWriter.h"
#include "course/HoleGrid.h"
#include "platform/render/Camera.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Renderer.h"
#include "progress/CourseHandOver.h"
#include "scenes/GameScene.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// One hole of fairway on every cell.
Course Fairway() {
    Course course;
    course.courseName = "Field";
    // The holes, like a hole's tiles further down, are an optional list, which must be created
    // before anything is added.
    course.holes.emplace();
    CourseHole hole;
    hole.par = 2;
    hole.tiles.emplace();
    for (int r = 0; r < HoleGrid::kRows; ++r) {
        for (int c = 0; c < HoleGrid::kColumns; ++c) {
            Tile tile;
            // Holes are counted from 1 here, while columns and rows count from 0.
            tile.position = HoleGrid::CellCentre(1, {c, r});
            tile.spriteName = "Course_1";
            hole.tiles->push_back(tile);
        }
    }
    hole.ballStartPosition = HoleGrid::CellCentre(1, {4, 9});
    hole.holePosition = HoleGrid::CellCentre(1, {4, 1});
    course.holes->push_back(hole);
    return course;
}

// The background's channels run from 0 to 1 and are scaled to bytes. A channel of 0.5 becomes
// 127.5, so bytes 122 to 133 match. All three colour channels must match; alpha is not looked at.
bool NearBackground(const Uint8* p, Color background) {
    auto near = [](Uint8 v, float c) { return std::abs(static_cast<int>(v) - c * 255.0f) <= 6; };
    return near(p[0], background.r) && near(p[1], background.g) && near(p[2], background.b);
}

TEST(TileSeams, NoBackgroundShowsBetweenTilesAtAnyWindowSize) {
    course_test::ScratchDir courses;
    ASSERT_FALSE(CourseWriter::WriteFile(Fairway(), courses.path() / "Field.xml"));
    // Two upright windows of the same shape at different scales, and a wide one that gets bars at
    // its sides.
    for (test::ScreenSize size :
         {test::ScreenSize{360, 640}, test::ScreenSize{540, 960}, test::ScreenSize{960, 540}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        EngineConfig config = test::Sized(size);
        config.coursesDir = courses.path();
        config.ads = "none";
        test::TestEngine t(config);
        // The course is handed over by name, and the game scene finds its file in the scratch
        // directory set as coursesDir.
        CourseHandOver::WriteOnePlayer(t.engine().settings(), "Field");
        Scene& scene = t.Load("Game", GameScene::Build, GameScene::kCourseIntent);
        t.Step(3);
        Offscreen target(size.width, size.height);
        ASSERT_TRUE(target.ok());
        Renderer renderer(target.renderer(), nullptr, GameArt::Painter());
        renderer.Draw(t.engine());
        const Camera& camera = *Camera::main(scene);
        const float half = HoleGrid::kCellSize / 2;
        // The play area is drawn in the renderer's viewport, pillarboxed when wide.
        const SDL_Rect& viewport = renderer.viewport();
        // Screen points are measured from the viewport's corner, so its offset is added to get
        // pixels of the whole target.
        const Vector3 offset{static_cast<float>(viewport.x), static_cast<float>(viewport.y), 0};
        // The outer corners of the first and the last cell, each half a cell away from the cell's
        // centre, enclose the whole field.
        Vector3 a = offset + camera.WorldToScreenPoint(HoleGrid::CellCentre(1, {0, 0}) +
                                                       Vector3(-half, half, 0));
        Vector3 b = offset + camera.WorldToScreenPoint(HoleGrid::CellCentre(1, {8, 10}) +
                                                       Vector3(half, -half, 0));
        // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which the
        // fixed four-byte step and NearBackground rely on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(target.surface(), SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_TRUE(rgba);
        int seams = 0;
        int inside = 0;
        // Taking min and max makes the scan independent of which way screen y runs. The margin of
        // 3 pixels keeps the field's outer edge, where background may rightly blend in, out of the
        // count.
        for (int y = static_cast<int>(std::min(a.y, b.y)) + 3;
             y < static_cast<int>(std::max(a.y, b.y)) - 3; ++y) {
            for (int x = static_cast<int>(std::min(a.x, b.x)) + 3;
                 x < static_cast<int>(std::max(a.x, b.x)) - 3; ++x) {
                const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                seams += NearBackground(p, camera.backgroundColor) ? 1 : 0;
                ++inside;
            }
        }
        SDL_FreeSurface(rgba);
        // Without this, an empty scan area would give zero seams and pass.
        EXPECT_GT(inside, 10000);
        EXPECT_EQ(seams, 0) << "background pixels between the tiles";
    }
}

}  // namespace
}  // namespace df
