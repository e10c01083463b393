/*
 * Gives a test its own uniquely named directory, made on construction and deleted with the object.
 */
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace df::test {

// A fresh directory for one test's files, under DISCFALL_TEST_TMP when set, removed afterwards
// (even when the test took its permissions away).
class TempDir {
  public:
    TempDir() {
        const char* base = std::getenv("DISCFALL_TEST_TMP");
        // An empty variable counts as unset and falls back to the system's temporary directory.
        std::filesystem::path root =
            base != nullptr && *base != '\0' ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "discfall-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so path_ must be taken from
        // pattern after this call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory under " + root.string());
        }
        path_ = pattern;
    }
    ~TempDir() {
        // The overloads taking an error code keep a failed cleanup from throwing out of the
        // destructor. Access is restored first because remove_all has to list and empty the
        // directory.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace df::test
