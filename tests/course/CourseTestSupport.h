/*
 * Gives the course tests common ground: file access under the source tree, comparisons that report
 * where two courses differ, and one fixed course built in code. The file helpers work on raw
 * bytes, so text can be compared with a file exactly. Course comparison walks holes and tiles in
 * order and hands each vector to a bitwise float check, adding the hole and tile number to the
 * message. The built course and the path of its stored XML form a pair: changing one without the
 * other breaks the tests that compare them.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "course/Course.h"
#include "support/TempDir.h"

namespace df::course_test {

// The root is a macro the build has to define, so the result does not depend on the directory the
// tests run from.
inline std::filesystem::path SourcePath(const std::string& relative) {
    return std::filesystem::path(DISCFALL_SOURCE_DIR) / relative;
}

// A file that cannot be opened records a failure, but the test goes on with an empty string:
// ASSERT needs a function returning void, and this one returns the bytes.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode keeps line ends as given. The ASSERT leaves only this helper; the calling test
// continues after a failure.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out) << "cannot write " << path;
}

using ScratchDir = df::test::TempDir;

// Floats are equal when they have the same bits; every NaN equals every NaN.
inline bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    // Comparing bits tells 0.0f from -0.0f, which == would call equal.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

inline std::string Describe(const Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// All three parts go into one expectation, so a wrong vector gives one message showing both in
// full.
inline void ExpectSameVector(const Vector3& expected, const Vector3& actual,
                             const std::string& where) {
    EXPECT_TRUE(SameFloat(expected.x, actual.x) && SameFloat(expected.y, actual.y) &&
                SameFloat(expected.z, actual.z))
        << where << ": expected " << Describe(expected) << ", got " << Describe(actual);
}

// Compares every field, telling absent and empty apart, and reports where they differ.
inline void ExpectSameCourse(const Course& expected, const Course& actual) {
    EXPECT_EQ(expected.courseName, actual.courseName) << "courseName";
    EXPECT_EQ(expected.courseDifficulty, actual.courseDifficulty) << "courseDifficulty";
    // Presence and size use ASSERT because the code below dereferences and indexes both sides;
    // plain field differences use EXPECT, so one run reports them all.
    ASSERT_EQ(expected.holes.has_value(), actual.holes.has_value()) << "holes present";
    if (!expected.holes) {
        return;
    }
    ASSERT_EQ(expected.holes->size(), actual.holes->size()) << "hole count";
    for (std::size_t h = 0; h < expected.holes->size(); ++h) {
        const CourseHole& e = (*expected.holes)[h];
        const CourseHole& a = (*actual.holes)[h];
        std::string where = "hole " + std::to_string(h + 1);
        ExpectSameVector(e.ballStartPosition, a.ballStartPosition, where + " ballStartPosition");
        ExpectSameVector(e.holePosition, a.holePosition, where + " holePosition");
        EXPECT_EQ(e.par, a.par) << where << " par";
        ASSERT_EQ(e.tiles.has_value(), a.tiles.has_value()) << where << " tiles present";
        if (!e.tiles) {
            continue;
        }
        ASSERT_EQ(e.tiles->size(), a.tiles->size()) << where << " tile count";
        for (std::size_t t = 0; t < e.tiles->size(); ++t) {
            const Tile& et = (*e.tiles)[t];
            const Tile& at = (*a.tiles)[t];
            std::string tileWhere = where + " tile " + std::to_string(t + 1);
            EXPECT_EQ(et.spriteName, at.spriteName) << tileWhere << " spriteName";
            ExpectSameVector(et.position, at.position, tileWhere + " position");
            EXPECT_EQ(et.rotation, at.rotation) << tileWhere << " rotation";
        }
    }
}

// std::nullopt makes a tile without a name, "" one whose name is present but empty; the comparison
// keeps the two apart.
inline Tile MakeTile(std::optional<std::string> name, Vector3 position, std::int32_t rotation) {
    Tile tile;
    tile.spriteName = std::move(name);
    tile.position = position;
    tile.rotation = rotation;
    return tile;
}

// The course that tests/course/data/Golden.xml holds.
inline Course GoldenCourse() {
    Course course;
    course.courseName = "Pitch & Putt";
    course.holes.emplace();

    CourseHole first;
    first.tiles = std::vector<Tile>{
        MakeTile("Course_1", {-1.5f, 2.0f, 0.0f}, 0),
        MakeTile("", {0.0f, 0.25f, 0.0f}, 0),
        MakeTile("Course_12", {1.5f, -3.75f, 0.0f}, 270),
    };
    first.ballStartPosition = {0.0f, -3.0f, 0.0f};
    first.holePosition = {0.0f, 3.5f, 1e-5f};
    first.par = 3;
    course.holes->push_back(first);

    CourseHole second;
    second.tiles = std::vector<Tile>{
        MakeTile("Course_24", {15.0f, 0.0f, 0.0f}, 90),
        MakeTile("Course_2", {13.5f, -0.5f, 0.0f}, 180),
    };
    second.ballStartPosition = {15.75f, -6.0f, 0.0f};
    second.holePosition = {14.25f, 6.125f, 0.0f};
    second.par = 4;
    course.holes->push_back(second);
    return course;
}

inline std::filesystem::path GoldenPath() {
    return SourcePath("tests/course/data/Golden.xml");
}

}  // namespace df::course_test
