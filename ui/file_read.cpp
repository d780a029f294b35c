/*
 * Reads a whole file into a string, refusing anything but a regular file and anything over a byte
 * bound; a failure carries a strerror text or a short reason instead of bytes. The file is opened
 * first and then checked with fstat, so the kind and size tested are those of the file actually
 * read. Fd closes the descriptor on every return.
 */
#include "ui/file_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

FileRead failure(std::string why) {
    return {std::nullopt, std::move(why)};
}

} // namespace

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait forever.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0)
        return failure(std::strerror(errno));
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        return failure(std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return failure(S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
    // The size from fstat refuses an oversize file before any byte is read; the loop below checks
    // the bound again as it reads.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return failure("larger than " + std::to_string(maxBytes) + " bytes");

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried rather than reported as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(std::strerror(errno));
        if (n == 0)
            break;
        // The file may grow while it is read; the bound holds all the same.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            return failure("larger than " + std::to_string(maxBytes) + " bytes");
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return {std::move(bytes), {}};
}

} // namespace ui
