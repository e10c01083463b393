/*
 * Keeps a tool's options as records of a name and a callback, then walks argv once, running the
 * callback of each option it meets and setting aside words without a dash as files. Options have
 * to be registered before Parse, and Files asked after it, since --dir may change the folder it
 * falls back on.
 */
#include "support/CourseToolArgs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "support/CourseFolder.h"

namespace df {

CourseToolArgs::CourseToolArgs(std::string tool)
    : tool_(std::move(tool)),
      threads_(static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))) {
    // This callback holds the object's address and the next one a reference to threads_, so both
    // write to this very object.
    Value("--dir", [this](const char* dir) {
        dir_ = dir;
        return true;
    });
    Count("--threads", threads_);
}

void CourseToolArgs::Flag(const std::string& name, std::function<void()> on) {
    options_.push_back({name, std::move(on), nullptr});
}

void CourseToolArgs::Value(const std::string& name, std::function<bool(const char*)> on) {
    options_.push_back({name, nullptr, std::move(on)});
}

void CourseToolArgs::Count(const std::string& name, int& into) {
    // `into` is held by reference and must live until Parse is done. Text that is no number, such
    // as "x", reads as 0 and becomes 1.
    Value(name, [&into](const char* value) {
        into = std::max(1, std::atoi(value));
        return true;
    });
}

bool CourseToolArgs::Parse(int argc, char** argv, int first) {
    for (int i = first; i < argc; ++i) {
        std::string arg = argv[i];
        if (!arg.empty() && arg[0] != '-') {
            named_.emplace_back(arg);
            continue;
        }
        auto option = std::find_if(options_.begin(), options_.end(),
                                   [&arg](const Option& o) { return o.name == arg; });
        if (option == options_.end()) {
            return false;
        }
        // A value is taken whatever it looks like: "--dir -x" sets the folder to "-x".
        if (option->flag) {
            option->flag();
        } else if (i + 1 >= argc || !option->value(argv[++i])) {
            return false;
        }
    }
    return true;
}

std::vector<std::filesystem::path> CourseToolArgs::Files() const {
    if (!named_.empty()) {
        return named_;
    }
    std::error_code error;
    std::vector<std::filesystem::path> files = CourseFolder::Files(dir_, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot list %s\n", tool_.c_str(), dir_.string().c_str());
    } else if (files.empty()) {
        std::fprintf(stderr, "%s: no course files in %s\n", tool_.c_str(), dir_.string().c_str());
    }
    return error ? std::vector<std::filesystem::path>{} : files;
}

}  // namespace df
