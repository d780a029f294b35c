#pragma once
// Cannon files for tests, put together byte by byte (not with the game's own writer), and a
// scratch folder to put them in.
#include "tests/support/picture_bytes.h"

#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <string>

namespace cannon_bytes {

inline std::string le32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}

inline std::string sized(const std::string& bytes) {
    return le32(static_cast<std::int32_t>(bytes.size())) + bytes;
}

// name and second name as raw (Windows-1251) bytes.
inline std::string cannonFile(const std::string& name, const std::string& second,
                              const std::string& left, const std::string& right) {
    return sized(name) + sized(second) + le32(static_cast<std::int32_t>(left.size())) +
           le32(static_cast<std::int32_t>(right.size())) + left + right;
}

// A progressive JPEG of a grey square `sidePx` pixels wide (at most 1024) whose one scan over
// the picture's detail is repeated `repeats` times: each repeat costs 12 bytes of file and a
// decoder a pass over every block of the picture (a "scan bomb"). Made marker by marker: one
// Huffman code of one bit in each table (a DC difference of 0; a run of 16384 empty blocks).
inline std::string scanBombJpeg(int sidePx, int repeats) {
    auto be16 = [](std::size_t v) {
        return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    };
    auto segment = [&](char marker, const std::string& body) {
        return std::string{'\xff', marker} + be16(body.size() + 2) + body;
    };
    auto table = [](char tableClass, char symbol) {
        return std::string{tableClass, '\x01'} + std::string(15, '\0') + symbol;
    };
    const std::size_t side = static_cast<std::size_t>(sidePx);
    const std::size_t blocks = ((side + 7) / 8) * ((side + 7) / 8);
    std::string out = "\xff\xd8";
    out += segment('\xdb', std::string(1, '\0') + std::string(64, '\x01'));
    out += segment('\xc2', "\x08" + be16(side) + be16(side) + std::string("\x01\x01\x11\x00", 4));
    out += segment('\xc4', table('\x00', '\x00'));
    out += segment('\xc4', table('\x10', '\xe0'));
    // The first scan: every block's DC difference is 0, one 0 bit each, padded with 1 bits.
    out += segment('\xda', std::string("\x01\x01\x00\x00\x00\x00", 6));
    out += std::string(blocks / 8, '\0');
    if (blocks % 8)
        out += static_cast<char>(0xFF >> (blocks % 8));
    for (int i = 0; i < repeats; ++i) // coefficients 1 to 63: one run of empty blocks
        out += segment('\xda', std::string("\x01\x01\x00\x01\x3f\x00", 6)) +
               std::string("\x00\x01", 2);
    return out + "\xff\xd9";
}

class Folder {
public:
    std::string path(const std::string& name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string p = path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    QTemporaryDir dir_;
};

} // namespace cannon_bytes
