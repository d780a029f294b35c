#pragma once
// Reading a whole file safely: only a regular file (or a symlink to one) is opened, and only up
// to a bound that fits its kind. A FIFO, a device or a folder is never opened, so a named pipe
// or /dev/zero in place of a file cannot hang the game or fill its memory.
#include <cstddef>
#include <optional>
#include <string>

namespace ui {

// What kept a file from being read, for callers that word their own message.
enum class FileProblem { None, Missing, NoAccess, Folder, NotRegular, TooLarge, Other };

struct FileRead {
    std::optional<std::string> bytes; // the file (or its head, see `cut`); none when not read
    std::string problem;              // why not, for a message naming the file
    bool missing = false;             // nothing at all at that path: no problem worth a message
    bool cut = false;                 // larger than the bound: `bytes` holds only its head
    std::size_t size = 0;             // the whole file's size, when it was read
    FileProblem kind = FileProblem::None;
};

// What to do with a regular file larger than the bound.
enum class WhenLarger {
    Refuse,  // read nothing: the file is not what its kind can be
    KeepHead // read its first `maxBytes` bytes and say so in `cut`
};

FileRead readRegularFile(const std::string& path, std::size_t maxBytes,
                         WhenLarger larger = WhenLarger::Refuse);

// The first `headBytes` bytes of a regular file (all of it when it is shorter; `cut` says when
// there is more), for a reader that needs only the start of a large file. A file over
// `maxFileBytes` is refused, unread, as FileProblem::TooLarge.
FileRead readRegularFileHead(const std::string& path, std::size_t headBytes,
                             std::size_t maxFileBytes);

// True when `path` names a regular file (or a symlink to one); never opens it.
bool isRegularFile(const std::string& path);

// One line on standard error: "drommel: PATH: PROBLEM; FALLBACK".
void reportFileProblem(const std::string& path, const std::string& problem,
                       const std::string& fallback);

} // namespace ui
