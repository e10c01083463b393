#pragma once

namespace df {

// Work that may wait (painting ahead, synthesizing sounds) yields the cores to the frame loop.
class ThreadPriority {
  public:
    /// Lowers the calling thread's scheduling priority; nothing where threads have none of
    /// their own (only Linux gives each thread its own nice value).
    static void Lower();
};

}  // namespace df
