#pragma once

namespace df {

// Files the game writes to keep (the settings store, saved courses). On the
// desktop a file is kept once it is flushed; in a browser the page keeps them
// in its own storage and must be told, after each change, to write them out.
class SavedFiles {
  public:
    // Call after a change to a kept file is complete on the file system.
    static void Changed();
};

}  // namespace df
