/*
 * Numbers threads from 1 at first use and counts each thread's changes separately, so only the
 * numbering needs an atomic.
 */
#include "platform/core/HierarchyStamp.h"

#include <atomic>

namespace df {

namespace {
std::atomic<std::uint64_t> threadsCounted{0};
thread_local const std::uint64_t thisThread = ++threadsCounted;
thread_local std::uint64_t changesOnThisThread = 0;
}  // namespace

std::uint64_t HierarchyStamp::ThisThread() {
    return thisThread;
}

HierarchyStamp::Value HierarchyStamp::Now() {
    return {thisThread, changesOnThisThread};
}

void HierarchyStamp::Changed() {
    ++changesOnThisThread;
}

}  // namespace df
