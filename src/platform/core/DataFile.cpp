#include "platform/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace df {

namespace {

// Closes the descriptor whichever way the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

std::string TooBig(std::uintmax_t size, std::size_t maxBytes) {
    return "is " + std::to_string(size) + " bytes; at most " + std::to_string(maxBytes) +
           " are read";
}

}  // namespace

std::optional<std::string> DataFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                          std::string& error) {
    // Non-blocking, so opening a FIFO with no writer returns at once; the type is checked
    // on the open descriptor, so nothing can be swapped in between.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return std::nullopt;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes) {
        error = TooBig(size, maxBytes);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    // One byte more than the cap tells a file that grew while being read.
    char extra = 0;
    while (true) {
        char* into = got < bytes.size() ? bytes.data() + got : &extra;
        std::size_t room = got < bytes.size() ? bytes.size() - got : 1;
        ssize_t n = ::read(file.fd, into, room);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::string("cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        if (got >= bytes.size()) {
            if (bytes.size() >= maxBytes) {
                error = TooBig(bytes.size() + 1, maxBytes);
                return std::nullopt;
            }
            bytes.push_back(extra);
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace df
