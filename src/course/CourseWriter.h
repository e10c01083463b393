#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "course/Course.h"

namespace df {

// Writes course files: the XML declaration naming utf-8, the root <Course> with the xsi and xsd
// namespace declarations, one element per field in field order, absent fields left out, two
// spaces of indentation per level.
class CourseWriter {
  public:
    // The file text of `course`, for names that XML can hold (see Unstorable).
    static std::string ToXml(const Course& course);

    // What in `course` no XML 1.0 file can hold: a name with a control character other than
    // tab, line feed and carriage return, U+FFFE or U+FFFF, or bytes that are not UTF-8.
    // Nothing when all of it can be written.
    static std::optional<std::string> Unstorable(const Course& course);

    // Writes `course` to `path`, replacing the file there only once the new one is complete
    // and on disk; refuses a course that Unstorable finds fault with. Returns the error,
    // naming the file, or nothing when written.
    static std::optional<std::string> WriteFile(const Course& course,
                                                const std::filesystem::path& path);
};

}  // namespace df
