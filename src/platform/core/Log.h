#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace df {

// The development log: one line of text at a time. Lines go to standard output
// and are kept (the most recent ones) so tests and tools can read them back.
class Log {
  public:
    void Write(const std::string& line);

    // Silences standard output; lines are still kept.
    void SetEcho(bool echo) { echo_ = echo; }

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& line) const;
    std::size_t Count(const std::string& line) const;
    void Clear() { lines_.clear(); }

  private:
    static constexpr std::size_t kKeep = 10000;
    std::vector<std::string> lines_;
    bool echo_ = true;
};

}  // namespace df
