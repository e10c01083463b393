#pragma once

#include <cstddef>
#include <string>

namespace df::test {

// What store_writer_main saves beside key "k<i>": every fifth index also writes
// "s<i>", a text whose length varies up to a few pages so the file grows unevenly.
inline bool StoreWriterWritesText(long index) {
    return index % 5 == 0;
}

inline std::string StoreWriterText(long index) {
    const auto length = static_cast<std::size_t>(index * 7919 % 9000);
    return "text-" + std::to_string(index) +
           std::string(length, static_cast<char>('a' + index % 26));
}

}  // namespace df::test
