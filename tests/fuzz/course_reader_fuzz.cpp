// libFuzzer target for the course reader. Any input must give either a course or an error,
// never both and never a crash; a course that was read must write and read back unchanged.
// Built and run by scripts/test.d/course-fuzz.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "course/CourseReader.h"
#include "course/CourseWriter.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "course fuzz: %s\n%s\n", what, detail.c_str());
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    df::CourseReadResult read = df::CourseReader::Read(bytes, "fuzz.xml");
    if (read.ok() != read.error.empty()) {
        Fail("a result must hold a course or an error, not both or neither", read.error);
    }
    if (!read.ok()) {
        if (read.error.rfind("fuzz.xml: ", 0) != 0) {
            Fail("the error does not name the file", read.error);
        }
        return 0;
    }
    std::string written = df::CourseWriter::ToXml(*read.course);
    df::CourseReadResult again = df::CourseReader::Read(written, "rewritten.xml");
    if (!again.ok()) {
        Fail("a course that was read cannot be read back once written", again.error);
    }
    if (df::CourseWriter::ToXml(*again.course) != written) {
        Fail("a course changed on its way through a file", written);
    }
    return 0;
}
