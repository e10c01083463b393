#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace df {

// Reads a whole file that the game loads (data files, courses, input scripts), or refuses it.
// Only a regular file is read: a FIFO, a device or a folder at the path gets an error at once
// instead of a wait or an endless read, and a file above the cap is refused unread.
class DataFile {
  public:
    // The contents, or nothing with `error` saying why ("not a regular file", "is 5000000
    // bytes; at most 65536 are read", "cannot be opened: No such file or directory").
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);
};

}  // namespace df
