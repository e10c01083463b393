#include "course/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/SavedFiles.h"

namespace df {

namespace {

std::string Failure(const std::filesystem::path& path, std::string_view step, int error) {
    return path.string() + ": not written: " + std::string(step) + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens a new file beside `path` that no one else is using.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static unsigned counter = 0;
    std::filesystem::path folder = path.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Built by appending: GCC 12 misreports "." + string as an overlapping copy.
        std::string name = ".";
        name.append(path.filename().string())
            .append(".tmp-")
            .append(std::to_string(::getpid()))
            .append("-")
            .append(std::to_string(counter++));
        temporary = folder / name;
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::optional<std::string> AtomicFile::Replace(const std::filesystem::path& path,
                                               std::string_view bytes) {
    if (path.filename().empty()) {
        return path.string() + ": not written: the path names no file";
    }
    std::filesystem::path temporary;
    int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        return Failure(path, "cannot create a file in its folder", errno);
    }
    // A replaced file keeps its permissions.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    std::string_view step;
    if (!WriteAll(fd, bytes)) {
        step = "writing";
    } else if (::fsync(fd) != 0) {
        step = "flushing to disk";
    }
    int error = errno;
    if (::close(fd) != 0 && step.empty()) {
        step = "closing";
        error = errno;
    }
    if (step.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
        step = "replacing the old file";
        error = errno;
    }
    if (!step.empty()) {
        ::unlink(temporary.c_str());
        return Failure(path, step, error);
    }
    FlushFolder(path);
    SavedFiles::Changed();
    return std::nullopt;
}

}  // namespace df
