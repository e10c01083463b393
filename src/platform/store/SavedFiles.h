#pragma once

#include <filesystem>

namespace df {

// Files the game writes to keep (the settings store, saved courses). On the
// desktop a file is kept once it is flushed; in a browser the page keeps them
// in its own storage and must be told, after each change, to write them out.
class SavedFiles {
  public:
    // Call after a change to a kept file is complete on the file system.
    static void Changed();

    // Fills the kept folder from a read-only bundled one: a bundled file is
    // copied in where the kept folder has none of that name, or still holds the
    // copy made earlier (so a newer bundle replaces it); a file saved over it
    // stays. Returns false if the kept folder cannot be written.
    static bool Seed(const std::filesystem::path& bundled, const std::filesystem::path& kept);
};

}  // namespace df
