/*
 * Echoes log lines to standard output and keeps a bounded history that can be searched.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace df {

void Log::Write(const std::string& line) {
    if (echo_) {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    }
    // At 10000 kept lines the oldest 5000 go in one erase, so survivors shift once per 5000
    // writes.
    if (lines_.size() >= kKeep) {
        lines_.erase(lines_.begin(), lines_.begin() + kKeep / 2);
    }
    lines_.push_back(line);
}

bool Log::Contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::size_t Log::Count(const std::string& line) const {
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace df
