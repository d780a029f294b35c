/*
 * Converts cannon-name text between Windows-1251 bytes and UTF-8. Decoding goes byte by byte
 * through codePoint, which passes ASCII through, computes the Cyrillic letter block from an offset
 * and looks the rest up in kUpper, then writes each code point with appendUtf8. Encoding walks the
 * UTF-8 with nextUtf8, maps each code point back with byteFor, and returns nothing at the first
 * failure.
 */
#include "cannons/windows1251.h"

#include <array>
#include <cstdint>

namespace cannons {

namespace {

// The table's entry for the unassigned byte; byteFor refuses to map it back, so U+FFFD in UTF-8
// text has no byte.
constexpr char32_t kUnassigned = 0xFFFD;

// Code points of the bytes 0x80..0xBF, 0x98 unassigned; 0xC0..0xFF are А..я (U+0410..U+044F).
constexpr std::array<char32_t, 64> kUpper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

char32_t codePoint(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    // Example: 0xDF gives 0x0410 + 0x1F = U+042F.
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    return kUpper[byte - 0x80];
}

// The inverse of codePoint; the linear search over the 64 table entries is reached only for code
// points outside ASCII and the letter block.
std::optional<unsigned char> byteFor(char32_t c) {
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    for (std::size_t i = 0; i < kUpper.size(); ++i)
        if (kUpper[i] == c && c != kUnassigned)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Every code point codePoint yields is below 0x10000, so one to three bytes suffice and no
// four-byte form is written.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next code point of `text` from `pos`, moving `pos` past it; none for malformed UTF-8
// (stray continuation bytes, truncated or overlong sequences, surrogates).
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // The lead byte and its `extra` continuation bytes must all fit before the end of the text.
    if (text.size() - pos <= static_cast<std::size_t>(extra))
        return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, e.g. C0 80 decodes to 0, below the two-byte minimum 0x80.
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    pos += extra + 1;
    return c;
}

} // namespace

std::string Windows1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char b : bytes)
        appendUtf8(out, codePoint(static_cast<unsigned char>(b)));
    return out;
}

std::optional<std::string> Utf8ToWindows1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        // Example: D0 AF decodes to 0x10 << 6 | 0x2F = U+042F, which byteFor maps to 0xDF.
        const std::optional<char32_t> c = nextUtf8(utf8, pos);
        if (!c)
            return std::nullopt;
        const std::optional<unsigned char> byte = byteFor(*c);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace cannons
