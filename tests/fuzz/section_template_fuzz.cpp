// libFuzzer target for the section template reader. Any text gives a template or a bounded
// list of short errors naming the file; a template that was read keeps to the limits and
// passes the placement rules. Built and run by scripts/test.d/fuzz.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "levels/SectionLibrary.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "section template fuzz: %s\n%s\n", what, detail.c_str());
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    df::SectionLibrary::ParseResult read = df::SectionLibrary::Read(text, "section_42.txt", 42);
    if (read.errors.size() > df::SectionLibrary::kMaxErrors + 1) {
        Fail("reading did not stop at its limit", std::to_string(read.errors.size()) + " errors");
    }
    for (const df::SectionError& e : read.errors) {
        const std::string line = e.ToString();
        if (line.rfind("section_42.txt", 0) != 0 || line.size() > 300 ||
            line.find('\n') != std::string::npos) {
            Fail("an error must be one short line naming the file", line.substr(0, 400));
        }
    }
    if (!read.ok()) {
        return 0;
    }
    const df::SectionTemplate& s = read.section;
    if (s.targets.empty() || s.targets.size() > df::SectionLibrary::kMaxTargets || !s.pocket ||
        s.boxes.size() + s.bumpers.size() + s.hazards.size() > df::SectionLibrary::kMaxPieces) {
        Fail("a template that was read breaks the limits", std::string(text));
    }
    if (!df::SectionLibrary::Validate(s, "again").empty()) {
        Fail("a template that was read fails the placement rules", std::string(text));
    }
    return 0;
}
