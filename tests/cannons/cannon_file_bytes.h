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
