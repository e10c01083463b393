#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace df {

// The command line the course tools share: --dir DIR (default "courses"), --threads N (default
// every core), the tool's own options, and the course files named, or with none every course
// of the folder.
class CourseToolArgs {
  public:
    /// `tool` begins the lines said on stderr.
    explicit CourseToolArgs(std::string tool);

    /// A switch of the tool's own (--name).
    void Flag(const std::string& name, std::function<void()> on);
    /// An option of the tool's own with a value (--name VALUE); `on` returns false for a bad
    /// value.
    void Value(const std::string& name, std::function<bool(const char*)> on);
    /// A count of the tool's own (--name N) read into `into`, at least 1.
    void Count(const std::string& name, int& into);

    /// Reads argv from index `first`; false on an unknown option, a missing or bad value.
    bool Parse(int argc, char** argv, int first = 1);
    /// The files named, or every .xml directly in --dir in path order; empty, with a line on
    /// stderr, when there is none or the folder cannot be listed.
    std::vector<std::filesystem::path> Files() const;
    int threads() const { return threads_; }

  private:
    struct Option {
        std::string name;
        std::function<void()> flag;
        std::function<bool(const char*)> value;
    };

    std::string tool_;
    std::filesystem::path dir_ = "courses";
    int threads_ = 1;
    std::vector<Option> options_;
    std::vector<std::filesystem::path> named_;
};

}  // namespace df
