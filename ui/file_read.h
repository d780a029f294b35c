#pragma once
// Reading a whole file safely: only a regular file (or a symlink to one) is read, and only up
// to a bound that fits its kind. A FIFO, a device or a folder is never opened for blocking
// reads, so a named pipe in place of a file cannot hang the game.
#include <cstddef>
#include <optional>
#include <string>

namespace ui {

struct FileRead {
    std::optional<std::string> bytes; // the whole file; none when it could not be read
    std::string problem;              // why not, for a message naming the file
};

FileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// True when `path` names a regular file (or a symlink to one); never opens it.
bool isRegularFile(const std::string& path);

} // namespace ui
