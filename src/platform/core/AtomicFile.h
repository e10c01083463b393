#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace df {

// Replaces files so that the old contents survive any failure. The new contents go to a hidden
// file in the same folder, which is flushed to disk and renamed over the old one only when every
// write and the close succeeded. Only a regular file (or no file) is ever replaced: a device, a
// FIFO or a folder at the path is refused untouched.
class AtomicFile {
  public:
    // Writes `bytes` in one go. Returns the error, naming `path`, or nothing when replaced.
    static std::optional<std::string> Replace(const std::filesystem::path& path,
                                              std::string_view bytes);

    /// Removes from `folder` the hidden files a killed writer left behind: regular files named
    /// exactly ".NAME.tmp-PID-N" with NAME ending in `suffix`, last written at least `minAge`
    /// ago (a writer still at work is younger). Nothing else is touched; returns how many went.
    static int RemoveLeftovers(const std::filesystem::path& folder, std::string_view suffix,
                               std::chrono::seconds minAge);
    /// Whether `name` is a hidden file this class writes for a file ending in `suffix`.
    static bool IsLeftoverName(std::string_view name, std::string_view suffix);

    // Written piece by piece, for output that grows while the program runs. Until Commit the
    // pieces sit in the hidden file, so a crash leaves them there and the old file unchanged.
    explicit AtomicFile(std::filesystem::path path);
    ~AtomicFile();  // without a Commit, removes the hidden file
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False once opening or any write failed; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Writes every byte or fails; a failure sticks.
    bool Write(std::string_view bytes);
    // Flushes, closes and renames into place. Returns the first error of the file's life.
    std::optional<std::string> Commit();

  private:
    void Fail(std::string_view step, int error);
    void Discard();

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::string error_;
};

}  // namespace df
