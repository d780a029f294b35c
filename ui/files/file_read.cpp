#include "ui/files/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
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

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder, not a file";
    if (S_ISFIFO(mode))
        return "a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a file";
    if (S_ISSOCK(mode))
        return "a socket, not a file";
    return "not a regular file";
}

std::string tooLarge(std::size_t maxBytes) {
    return "larger than the " + std::to_string(maxBytes) + " bytes this file can have";
}

FileRead failure(std::string why, FileProblem kind = FileProblem::Other) {
    FileRead r{std::nullopt, std::move(why)};
    r.kind = kind;
    return r;
}

FileRead failure(int error) {
    if (error == EACCES || error == EPERM)
        return failure(std::strerror(error), FileProblem::NoAccess);
    if (error == EISDIR)
        return failure(std::strerror(error), FileProblem::Folder);
    return failure(std::strerror(error));
}

FileRead notRegular(mode_t mode) {
    return failure(kindOf(mode), S_ISDIR(mode) ? FileProblem::Folder : FileProblem::NotRegular);
}

} // namespace

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads at most `maxBytes` bytes of a regular file, refusing one whose size is over
// `refuseAbove` before it is read; what happens to a file longer than `maxBytes` is `larger`'s.
static FileRead readBounded(const std::string& path, std::size_t refuseAbove, std::size_t maxBytes,
                            WhenLarger larger) {
    // Look before opening: opening a device may do something, opening a FIFO waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        FileRead r = failure(errno);
        r.missing = missing;
        if (missing)
            r.kind = FileProblem::Missing;
        return r;
    }
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size > refuseAbove)
        return failure(tooLarge(refuseAbove), FileProblem::TooLarge);

    // O_NONBLOCK all the same: the path may have been swapped for a FIFO since the look.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (f.fd < 0)
        return failure(errno);
    if (::fstat(f.fd, &st) != 0)
        return failure(errno);
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);

    std::string bytes;
    bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), maxBytes));
    char buffer[65536];
    bool cut = false;
    for (;;) {
        const std::size_t room = maxBytes - bytes.size();
        // One byte past the bound tells a file that grew while it was read from one that fits.
        const std::size_t want = std::min(sizeof buffer, room + 1);
        ssize_t n = ::read(f.fd, buffer, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(errno);
        if (n == 0)
            break;
        if (static_cast<std::size_t>(n) > room) {
            if (larger == WhenLarger::Refuse)
                return failure(tooLarge(maxBytes), FileProblem::TooLarge);
            bytes.append(buffer, room);
            cut = true;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    FileRead r{std::move(bytes), {}};
    r.cut = cut;
    // A cut file is longer than what was read, even when it grew after the look.
    r.size =
        cut ? std::max(static_cast<std::size_t>(st.st_size), r.bytes->size() + 1) : r.bytes->size();
    return r;
}

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, WhenLarger larger) {
    const std::size_t refuseAbove =
        larger == WhenLarger::Refuse ? maxBytes : std::numeric_limits<std::size_t>::max();
    return readBounded(path, refuseAbove, maxBytes, larger);
}

FileRead readRegularFileHead(const std::string& path, std::size_t headBytes,
                             std::size_t maxFileBytes) {
    return readBounded(path, maxFileBytes, headBytes, WhenLarger::KeepHead);
}

void reportFileProblem(const std::string& path, const std::string& problem,
                       const std::string& fallback) {
    std::fprintf(stderr, "drommel: %s: %s; %s\n", path.c_str(), problem.c_str(), fallback.c_str());
}

} // namespace ui
