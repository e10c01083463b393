#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

#include "course/CourseReadResult.h"

namespace df {

// Reads course files. Children are matched by name in any order, unknown elements and
// attributes are skipped and missing fields keep their defaults; anything that is not a
// readable course gives an error and no course.
class CourseReader {
  public:
    // An 18-hole course is about half a megabyte; a file many times that is not a course.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    // A course nests seven elements deep; nothing sensible nests deeper than this.
    static constexpr int kMaxDepth = 32;

    // Reads the course in `bytes` (a resource's contents); `name` names it in errors.
    static CourseReadResult Read(std::string_view bytes, std::string_view name);
    static CourseReadResult Read(std::span<const std::byte> bytes, std::string_view name);
    static CourseReadResult ReadFile(const std::filesystem::path& path);
};

}  // namespace df
