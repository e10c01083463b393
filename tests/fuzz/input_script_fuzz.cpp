// libFuzzer target for the input-script parser. Any text gives a script or a one-line error
// that names its line and stays short; a script that was read must write and read back to the
// same events. Built and run by scripts/test.d/fuzz.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/input/InputScript.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "input script fuzz: %s\n%s\n", what, detail.c_str());
    __builtin_trap();
}

bool SameEvent(const df::InputEvent& a, const df::InputEvent& b) {
    return a.kind == b.kind && a.position.x == b.position.x && a.position.y == b.position.y &&
           a.fingerId == b.fingerId && a.text == b.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = df::InputScript::Parse(text, error);
    if (!script) {
        if (error.empty() || error.find('\n') != std::string::npos || error.size() > 200) {
            Fail("an error must be one short line", error.substr(0, 400));
        }
        if (error.find_first_of("0123456789") != 0 || error.find(": ") == std::string::npos) {
            Fail("an error must start with its line number", error);
        }
        return 0;
    }
    std::string written;
    for (const auto& entry : script->entries()) {
        written += df::InputScript::Format(entry.frame, entry.event) + "\n";
    }
    auto again = df::InputScript::Parse(written, error);
    if (!again) {
        Fail("a script that was read cannot be read back once written", error + "\n" + written);
    }
    if (again->entries().size() != script->entries().size()) {
        Fail("a script lost or gained events on its way through a file", written);
    }
    for (std::size_t i = 0; i < script->entries().size(); ++i) {
        const auto& a = script->entries()[i];
        const auto& b = again->entries()[i];
        if (a.frame != b.frame || !SameEvent(a.event, b.event)) {
            Fail("an event changed on its way through a file", written);
        }
    }
    return 0;
}
