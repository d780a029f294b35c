#pragma once
// Cannon names are stored as 8-bit Windows-1251 text; the game works in UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace cannons {

// Every byte maps to one character; the one byte the code page leaves unassigned (0x98)
// becomes U+FFFD, the replacement character.
std::string Windows1251ToUtf8(std::string_view bytes);

// None when the text is not valid UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToWindows1251(std::string_view utf8);

} // namespace cannons
