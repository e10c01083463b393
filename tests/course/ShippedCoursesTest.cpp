#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "course/CourseReader.h"
#include "course/CourseTestSupport.h"
#include "course/CourseWriter.h"

namespace df {
namespace {

using course_test::ReadBytes;
using course_test::SourcePath;

// A picture-bearing tile at `where`, or none.
const Tile* PaintedTileAt(const CourseHole& hole, const Vector3& where) {
    for (const Tile& tile : *hole.tiles) {
        if (tile.position == where && tile.spriteName && !tile.spriteName->empty()) {
            return &tile;
        }
    }
    return nullptr;
}

// The files in courses/ are what the editor would have saved: canonical text, the name of the
// file, 99 cells per hole inside the hole's 15-unit slot, and ball and cup on painted cells.
TEST(ShippedCourses, AreCoursesTheEditorWouldHaveSaved) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("courses"))) {
        ++files;
        SCOPED_TRACE(entry.path().string());
        std::string bytes = ReadBytes(entry.path());
        CourseReadResult read = CourseReader::Read(bytes, entry.path().filename().string());
        ASSERT_TRUE(read.ok()) << read.error;
        const Course& course = *read.course;
        EXPECT_EQ(CourseWriter::ToXml(course), bytes) << "not in the canonical form";
        EXPECT_EQ(course.courseName, entry.path().stem().string());
        EXPECT_EQ(course.courseDifficulty, 0);
        ASSERT_TRUE(course.holes.has_value());
        ASSERT_FALSE(course.holes->empty());
        for (std::size_t n = 0; n < course.holes->size(); ++n) {
            const CourseHole& hole = (*course.holes)[n];
            SCOPED_TRACE("hole " + std::to_string(n + 1));
            ASSERT_TRUE(hole.tiles.has_value());
            EXPECT_EQ(hole.tiles->size(), 99u);
            float slot = 15.0f * static_cast<float>(n);
            for (const Tile& tile : *hole.tiles) {
                EXPECT_LT(std::fabs(tile.position.x - slot), 7.5f);
                EXPECT_TRUE(tile.rotation == 0 || tile.rotation == 90 || tile.rotation == 180 ||
                            tile.rotation == 270);
            }
            EXPECT_NE(PaintedTileAt(hole, hole.ballStartPosition), nullptr) << "ball start";
            EXPECT_NE(PaintedTileAt(hole, hole.holePosition), nullptr) << "cup";
            EXPECT_GE(hole.par, 1);
        }
    }
    EXPECT_GE(files, 1);
}

}  // namespace
}  // namespace df
