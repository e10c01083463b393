/*
 * Writes new contents to a uniquely named hidden file beside the target and renames it over the
 * target on Commit. The constructor opens that file, Write appends to it, and Commit ends the
 * sequence. The error text is the state they share: the first failure fills it, later writes
 * return at once, and Commit then discards the hidden file and returns the text. RemoveLeftovers
 * recognises abandoned files by the name pattern that CreateTemporary builds, so the two must
 * change together.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace df {

namespace {

// A single write may accept only part of the data, so the loop drops what was taken and offers the
// rest: 10 bytes with 4 accepted leaves 6 for the next round.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            // A return of zero sets no errno, yet Write reports errno, so a value is supplied
            // here; the return also keeps the loop from spinning without progress.
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens a new file beside `path` that no one else is using.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    // Separates threads and successive files of one process; the process id in the name separates
    // processes.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path folder = path.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Built by appending: GCC 12 misreports "." + string as an overlapping copy.
        std::string name = ".";
        name.append(path.filename().string())
            .append(".tmp-")
            .append(std::to_string(::getpid()))
            .append("-")
            .append(std::to_string(counter++));
        // With process 41 and counter 0, "saves/a.json" gives "saves/.a.json.tmp-41-0". Staying in
        // the target's folder matters because rename cannot move a file across file systems.
        temporary = folder / name;
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name that is already taken is worth another try, and each try draws the next
        // counter value. Other errors go straight to the caller.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Makes the rename itself durable. Not every file system can flush a folder; the file is in
// place either way, so a failure here is not reported.
void FlushFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::optional<std::string> AtomicFile::Replace(const std::filesystem::path& path,
                                               std::string_view bytes) {
    AtomicFile file(path);
    file.Write(bytes);
    return file.Commit();
}

AtomicFile::AtomicFile(std::filesystem::path path) : path_(std::move(path)) {
    if (path_.filename().empty()) {
        error_ = path_.string() + ": not written: the path names no file";
        return;
    }
    struct stat old {};
    const bool exists = ::stat(path_.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        Fail("replacing the old file", EISDIR);
        return;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        error_ = path_.string() + ": not written: not a regular file";
        return;
    }
    fd_ = CreateTemporary(path_, temporary_);
    if (fd_ < 0) {
        Fail("cannot create a file in its folder", errno);
        return;
    }
    // A replaced file keeps its permissions.
    if (exists) {
        ::fchmod(fd_, old.st_mode & 07777);
    }
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Fail(std::string_view step, int error) {
    // The first failure is the cause and is kept; later ones would only hide it.
    if (error_.empty()) {
        error_ =
            path_.string() + ": not written: " + std::string(step) + ": " + std::strerror(error);
    }
}

// Both fields are reset after use, so the destructor can call this again after Commit without
// effect.
void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool AtomicFile::Write(std::string_view bytes) {
    if (!ok()) {
        return false;
    }
    if (!WriteAll(fd_, bytes)) {
        Fail("writing", errno);
        return false;
    }
    return true;
}

std::optional<std::string> AtomicFile::Commit() {
    if (ok() && fd_ >= 0) {
        // The data must reach the disk before the rename, or a power cut could leave the target's
        // name on incomplete contents.
        if (::fsync(fd_) != 0) {
            Fail("flushing to disk", errno);
        }
        int closed = ::close(fd_);
        // Cleared even when close fails, so Discard does not close the same number again, which by
        // then could belong to another file.
        fd_ = -1;
        if (closed != 0) {
            Fail("closing", errno);
        }
    }
    if (ok() && ::rename(temporary_.c_str(), path_.c_str()) != 0) {
        Fail("replacing the old file", errno);
    }
    if (!ok()) {
        Discard();
        return error_;
    }
    // The hidden name is gone after the rename; forgetting it leaves the destructor nothing to
    // unlink.
    temporary_.clear();
    FlushFolder(path_);
    return std::nullopt;
}

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool AtomicFile::IsLeftoverName(std::string_view name, std::string_view suffix) {
    constexpr std::string_view kMark = ".tmp-";
    if (name.size() < 2 || name.front() != '.') {
        return false;
    }
    // Searched from the end because the target's own name may contain the mark: ".a.tmp-b.tmp-7-0"
    // has the target "a.tmp-b".
    std::size_t mark = name.rfind(kMark);
    if (mark == std::string_view::npos) {
        return false;
    }
    std::string_view target = name.substr(1, mark - 1);
    std::string_view numbers = name.substr(mark + kMark.size());
    std::size_t dash = numbers.find('-');
    // The target must be longer than the suffix, so ".json" alone does not match the suffix
    // ".json". Splitting at the first dash rejects numbers such as "7-0-1", since "0-1" is not all
    // digits.
    return target.size() > suffix.size() && target.ends_with(suffix) &&
           dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) &&
           AllDigits(numbers.substr(dash + 1));
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& folder, std::string_view suffix,
                                std::chrono::seconds minAge) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) {
        return 0;
    }
    auto now = std::filesystem::file_time_type::clock::now();
    int removed = 0;
    for (auto at = entries; at != std::filesystem::directory_iterator(); at.increment(ec)) {
        if (ec) {
            break;
        }
        const std::filesystem::directory_entry& entry = *at;
        std::error_code fileEc;
        // symlink_status: a link of that name is not this class's and is left alone.
        if (!std::filesystem::is_regular_file(entry.symlink_status(fileEc)) ||
            !IsLeftoverName(entry.path().filename().string(), suffix)) {
            continue;
        }
        auto written = std::filesystem::last_write_time(entry.path(), fileEc);
        // With a minimum age of 60 seconds, a file written 20 seconds ago stays, as does one whose
        // time cannot be read.
        if (fileEc || now - written < minAge) {
            continue;
        }
        if (std::filesystem::remove(entry.path(), fileEc)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace df
