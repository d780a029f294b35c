#pragma once
// Replacing a file whole or not at all. The new bytes go to a file beside the target (same
// folder, so the final rename is atomic and nothing is ever left in a folder elsewhere); every
// write, the flush to disk and the close are checked, and only then is the new file renamed
// over the old one. On any failure the new file is removed and the old file stays byte for byte.
//
// The new file has no name while it is written (O_TMPFILE), so a save killed half-way leaves
// nothing. Only where the file system cannot do that, or when killed in the instant between
// naming and renaming, may one be left: ".NAME.new-XXXXXX", hidden, neither bearing the
// target's name nor ending in its extension, so the game never reads one; the next save of the
// same file removes it once it is a minute old.
#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// What kept a file from being written, for callers that word their own message.
enum class WriteProblem { None, TooLarge, NoSpace, NoAccess, Other };

struct FileWrite {
    bool written = false;
    WriteProblem kind = WriteProblem::None;
    std::string problem; // why not, for a message naming the file
};

// Replaces `path` with `bytes`. More than `maxBytes` is refused before anything is written: a
// file its reader would refuse is never made.
FileWrite writeWholeFile(const std::string& path, std::string_view bytes, std::size_t maxBytes);

// The hidden name a write of `path` uses for its new bytes, up to the random tail.
std::string wholeFileDraftPrefix(const std::string& path);

} // namespace ui
