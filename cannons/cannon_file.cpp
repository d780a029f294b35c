#include "cannons/cannon_file.h"

#include "ui/file_read.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace cannons {

namespace {

std::string fileNameOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? path : name;
}

// The whole file, or a CannonFileError saying in Russian why it cannot be read.
std::string readFile(const std::string& path) {
    const std::string fileName = fileNameOf(path);
    ui::FileRead read = ui::readRegularFile(path, kMaxCannonFileBytes);
    if (read.bytes)
        return std::move(*read.bytes);
    const std::string& why = read.problem;
    if (why == std::strerror(ENOENT))
        ThrowCannonFileError(fileName, "файл не найден");
    if (why == std::strerror(EACCES))
        ThrowCannonFileError(fileName, "нет права читать файл");
    if (why == "a folder, not a file" || why == std::strerror(EISDIR))
        ThrowCannonFileError(fileName, "это папка, а не файл");
    if (why == "not a regular file")
        ThrowCannonFileError(fileName, "это не обычный файл");
    if (why.rfind("larger than", 0) == 0)
        ThrowCannonFileError(fileName,
                             "файл больше " + std::to_string(kMaxCannonFileBytes >> 20) + " МБ");
    ThrowCannonFileError(fileName, "файл не читается (" + why + ")");
}

} // namespace

CannonInfo DecodeCannon(const CannonParts& parts, const std::string& fileName) {
    CannonInfo info;
    const std::string why = ": это не картинка известного формата или она больше " +
                            std::to_string(kMaxCannonPicturePx) + " × " +
                            std::to_string(kMaxCannonPicturePx) + " точек";
    info.PicLeft = ui::Picture::fromBytesAtMost(parts.leftBytes, kMaxCannonPicturePx);
    if (info.PicLeft.isNone())
        ThrowCannonFileError(fileName, "левая картинка не читается" + why);
    info.PicRight = ui::Picture::fromBytesAtMost(parts.rightBytes, kMaxCannonPicturePx);
    if (info.PicRight.isNone())
        ThrowCannonFileError(fileName, "правая картинка не читается" + why);
    info.PName = parts.PName;
    info.AName = parts.AName;
    return info;
}

CannonInfo LoadCannon(const std::string& path) {
    const std::string fileName = fileNameOf(path);
    const std::string bytes = readFile(path);
    return DecodeCannon(ParseCannon(bytes, fileName), fileName);
}

CannonInfo ReadCannonNames(const std::string& path) {
    const std::string fileName = fileNameOf(path);
    const std::string bytes = readFile(path);
    CannonParts parts = ParseCannonNames(bytes, fileName);
    CannonInfo info;
    info.PName = std::move(parts.PName);
    info.AName = std::move(parts.AName);
    return info;
}

} // namespace cannons
