#include "ui/files/whole_file_writer.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

constexpr std::size_t kTailLength = 6;
constexpr time_t kStaleDraftSeconds = 60;

FileWrite failed(WriteProblem kind, std::string why) {
    return FileWrite{false, kind, std::move(why)};
}

FileWrite failed(int error, const std::string& what) {
    WriteProblem kind = WriteProblem::Other;
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        kind = WriteProblem::NoSpace;
    else if (error == EACCES || error == EPERM || error == EROFS)
        kind = WriteProblem::NoAccess;
    return failed(kind, what + ": " + std::strerror(error));
}

// The file a write lands in: a symlink is followed, so the link stays and its file is replaced.
std::string finalPath(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string randomTail() {
    static std::atomic<unsigned> counter{0};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned long long seed = static_cast<unsigned long long>(
                                  std::chrono::steady_clock::now().time_since_epoch().count()) ^
                              (static_cast<unsigned long long>(::getpid()) << 32) ^
                              (counter++ * 0x9E3779B97F4A7C15ull);
    std::string tail;
    for (std::size_t i = 0; i < kTailLength; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        tail += kChars[(seed >> 33) % (sizeof kChars - 1)];
    }
    return tail;
}

// Removes the draft on every way out but the rename.
struct Draft {
    std::string path;
    int fd = -1;
    ~Draft() {
        if (fd >= 0)
            ::close(fd);
        if (!path.empty())
            ::unlink(path.c_str());
    }
};

bool writeAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) { // no progress and no reason: do not spin
            error = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::string wholeFileDraftPrefix(const std::string& path) {
    const std::string target = finalPath(path);
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string folder = folderOf(target);
    return (folder == "/" ? "" : folder) + "/." + name + ".new-";
}

namespace {

// The new bytes in the open draft, with the old file's permissions, flushed to disk: the name
// must not point at them before they are there.
FileWrite fill(int fd, const std::string& target, std::string_view bytes) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 07777) != 0)
        return failed(errno, "cannot keep the file's permissions");
    int error = 0;
    if (!writeAll(fd, bytes, error))
        return failed(error, "cannot write");
    if (::fsync(fd) != 0)
        return failed(errno, "cannot flush to disk");
    return FileWrite{true, WriteProblem::None, {}};
}

FileWrite closeDraft(Draft& draft) {
    const int fd = draft.fd;
    draft.fd = -1;
    if (::close(fd) != 0)
        return failed(errno, "cannot close");
    return FileWrite{true, WriteProblem::None, {}};
}

// Gives the draft a free name beside the target; `link` makes the name, false with errno set.
template <class MakeName>
FileWrite nameDraft(Draft& draft, const std::string& prefix, const std::string& folder,
                    MakeName link) {
    for (int attempt = 0;; ++attempt) {
        const std::string name = prefix + randomTail();
        if (link(name)) {
            draft.path = name;
            return FileWrite{true, WriteProblem::None, {}};
        }
        if (errno != EEXIST || attempt >= 100)
            return failed(errno, "cannot create a file in " + folder);
    }
}

// An unnamed file in the folder (O_TMPFILE), named only once it is whole: a save killed while
// writing leaves nothing behind. Empty when the folder's file system cannot do that.
std::optional<FileWrite> writeUnnamed(const std::string& target, std::string_view bytes,
                                      Draft& draft) {
    const std::string folder = folderOf(target);
    draft.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (draft.fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return std::nullopt;
        return failed(errno, "cannot create a file in " + folder);
    }
    // It is named through /proc; without /proc the named way is taken.
    const std::string self = "/proc/self/fd/" + std::to_string(draft.fd);
    if (::access(self.c_str(), F_OK) != 0) {
        ::close(draft.fd);
        draft.fd = -1;
        return std::nullopt;
    }
    if (FileWrite w = fill(draft.fd, target, bytes); !w.written)
        return w;
    if (FileWrite w = nameDraft(draft, wholeFileDraftPrefix(target), folder,
                                [&](const std::string& name) {
                                    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(),
                                                    AT_SYMLINK_FOLLOW) == 0;
                                });
        !w.written)
        return w;
    return closeDraft(draft);
}

// A named hidden file beside the target, for file systems without unnamed files.
FileWrite writeNamed(const std::string& target, std::string_view bytes, Draft& draft) {
    // 0666 less the umask, as any new file; an existing file's mode is copied by fill().
    if (FileWrite w = nameDraft(draft, wholeFileDraftPrefix(target), folderOf(target),
                                [&](const std::string& name) {
                                    draft.fd = ::open(
                                        name.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
                                    return draft.fd >= 0;
                                });
        !w.written)
        return w;
    if (FileWrite w = fill(draft.fd, target, bytes); !w.written)
        return w;
    return closeDraft(draft);
}

// Drafts of saves killed in the instant between naming and renaming: removed once they are
// old enough not to belong to a save still going on in another process.
void removeStaleDrafts(const std::string& target) {
    const std::string prefix = wholeFileDraftPrefix(target);
    const std::string folder = folderOf(target);
    const std::string namePrefix = prefix.substr(prefix.rfind('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != namePrefix.size() + kTailLength || name.rfind(namePrefix, 0) != 0)
            continue;
        const std::string path = (folder == "/" ? "" : folder) + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            now - st.st_mtime > kStaleDraftSeconds)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

} // namespace

FileWrite writeWholeFile(const std::string& path, std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() > maxBytes)
        return failed(WriteProblem::TooLarge,
                      std::to_string(bytes.size()) + " bytes, more than the " +
                          std::to_string(maxBytes) + " bytes this file can have");
    const std::string target = finalPath(path);
    Draft draft;
    std::optional<FileWrite> w = writeUnnamed(target, bytes, draft);
    if (!w)
        w = writeNamed(target, bytes, draft);
    if (!w->written)
        return *w;
    if (::rename(draft.path.c_str(), target.c_str()) != 0)
        return failed(errno, "cannot replace the file");
    draft.path.clear();

    // The rename itself on disk; it is done either way, so a failure here changes nothing.
    const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    removeStaleDrafts(target);
    return FileWrite{true, WriteProblem::None, {}};
}

} // namespace ui
