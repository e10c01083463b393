#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace df {

// Replaces files so that the old contents survive any failure.
class AtomicFile {
  public:
    // Writes `bytes` to a new hidden file in the folder of `path`, flushes it to disk and renames
    // it over `path`. A failure at any step removes the new file and leaves the old one as it was.
    // Returns the error, naming `path`, or nothing when replaced.
    static std::optional<std::string> Replace(const std::filesystem::path& path,
                                              std::string_view bytes);
};

}  // namespace df
