#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

namespace df {

// The course files of a folder, as the course tools take them when none are named.
class CourseFolder {
  public:
    // Every .xml file directly in dir, sorted by path; `error` tells when dir cannot be listed.
    static std::vector<std::filesystem::path> Files(const std::filesystem::path& dir,
                                                    std::error_code& error);
};

}  // namespace df
