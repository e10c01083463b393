/*
 * Sets the calling thread's nice value to 10 on Linux, naming the thread by its kernel id.
 */
#include "platform/core/ThreadPriority.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace df {

namespace {
constexpr int kBackgroundNice = 10;
}

void ThreadPriority::Lower() {
#ifdef __linux__
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, thread, kBackgroundNice);
#endif
}

}  // namespace df
