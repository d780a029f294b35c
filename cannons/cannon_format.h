#pragma once
// The byte layout of cannon files (*.kav), without the pictures decoded: what the game reads,
// the cannon tool writes and checks, and the fuzzer exercises.
//
// The bytes, all integers signed 32-bit little-endian:
//   nameLen, name, secondLen, second name, leftSize, rightSize, left picture, right picture
// Names are Windows-1251 text without a terminator; each picture is the whole of an image file
// (an icon as a rule). Bytes after the right picture are ignored.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cannons {

// A cannon file that cannot be read; what() is a Russian message naming the file and the fault,
// fit for a message box.
struct CannonFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "Ошибка в файле пушки «fileName»: fault."
[[noreturn]] void ThrowCannonFileError(const std::string& fileName, const std::string& fault);

// No cannon file is larger: the bound keeps a damaged length from costing a huge allocation.
inline constexpr std::size_t kMaxCannonFileBytes = std::size_t{16} << 20;

// No cannon picture is wider or taller: the bound keeps a few bytes claiming a huge picture from
// costing a huge allocation. The game's cannons are 32 × 32.
inline constexpr int kMaxCannonPicturePx = 1024;

// No name (nor second name) is longer: the chooser lists and shows names whole, and a name of
// megabytes would hold it for seconds at every repaint. Windows-1251 holds a letter in a byte.
inline constexpr std::size_t kMaxCannonNameBytes = 256;
// The start of a file that holds both names of any readable cannon file.
inline constexpr std::size_t kCannonNamesHeadBytes = 8 + 2 * kMaxCannonNameBytes;

// The fields of a cannon file before the pictures are decoded.
struct CannonParts {
    std::string PName, AName;          // UTF-8
    std::string leftBytes, rightBytes; // the image files, unchanged
    std::size_t trailingBytes = 0;     // after the right picture; read past, never written
};

// Splits the bytes of a cannon file into its fields, checking every length against the end of
// the bytes. `fileName` names the file in the error. Throws CannonFileError.
CannonParts ParseCannon(std::string_view bytes, const std::string& fileName);
// Only the names; the picture part may be anything. Throws CannonFileError.
CannonParts ParseCannonNames(std::string_view bytes, const std::string& fileName);
// The same from the head of a file of `fileSize` bytes: `head` holds its first
// kCannonNamesHeadBytes bytes, or all of it when it is shorter.
CannonParts ParseCannonNames(std::string_view head, std::size_t fileSize,
                             const std::string& fileName);

// A name that Windows-1251 cannot hold or that is too long, or a file over the bound, when
// writing one.
struct CannonEncodeError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The bytes of a cannon file holding `parts`. Throws CannonEncodeError.
std::string EncodeCannon(const CannonParts& parts);

} // namespace cannons
