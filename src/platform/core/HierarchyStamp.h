#pragma once

#include <cstdint>

namespace df {

// A count, kept per thread, of the changes to the shape of the scenes on that thread: a
// component added or removed, an object switched on or off, moved under another parent or
// destroyed. What was found by walking objects still holds while the stamp stays the same.
class HierarchyStamp {
  public:
    struct Value {
        std::uint64_t thread = 0;  // never the same for two threads of one run
        std::uint64_t count = 0;
        bool operator==(const Value&) const = default;
    };
    /// The stamp now, on the calling thread.
    static Value Now();
    /// Notes a change of shape; the scenes and their objects call this.
    static void Changed();
    /// A number for the calling thread, never the same for two threads of one run.
    static std::uint64_t ThisThread();
};

}  // namespace df
