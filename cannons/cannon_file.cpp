/*
 * Turns a cannon file on disk into a CannonInfo. LoadCannonWithParts reads the whole file within
 * kMaxCannonFileBytes. bytesOf then either yields the bytes or throws a CannonFileError naming the
 * file and the read problem, ParseCannon splits the fields, and DecodeCannon makes both pictures.
 * ReadCannonNames reads only the head that holds the names and passes the file's full size along,
 * so lengths are checked against the real end of the file. Every failure reaches the caller as a
 * CannonFileError that names only the last component of the path.
 */
#include "cannons/cannon_file.h"

#include "ui/files/file_read.h"
#include "ui/model/texts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace cannons {

namespace {

// Gives back the whole path when it has no file-name part (a path ending in a separator, for
// instance), so a message never names an empty file.
std::string fileNameOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? path : name;
}

// The bytes read, or a CannonFileError saying in Russian why the file cannot be read.
std::string bytesOf(ui::FileRead& read, const std::string& path) {
    const std::string fileName = fileNameOf(path);
    // A successful read carries its bytes, and they are moved out here; ReadCannonNames takes
    // read.size before calling, because of this move.
    if (read.bytes)
        return std::move(*read.bytes);
    switch (read.kind) {
    case ui::FileProblem::Missing:
        ThrowCannonFileError(fileName,
                             ui::translated(QT_TRANSLATE_NOOP("Drommel", "файл не найден")));
    case ui::FileProblem::NoAccess:
        ThrowCannonFileError(fileName,
                             ui::translated(QT_TRANSLATE_NOOP("Drommel", "нет права читать файл")));
    case ui::FileProblem::Folder:
        ThrowCannonFileError(fileName,
                             ui::translated(QT_TRANSLATE_NOOP("Drommel", "это папка, а не файл")));
    case ui::FileProblem::NotRegular:
        ThrowCannonFileError(fileName,
                             ui::translated(QT_TRANSLATE_NOOP("Drommel", "это не обычный файл")));
    case ui::FileProblem::TooLarge:
        ThrowCannonFileError(fileName,
                             ui::translated(QT_TRANSLATE_NOOP("Drommel", "файл больше %1 МБ"),
                                            {std::to_string(kMaxCannonFileBytes >> 20)}));
    default:
        break;
    }
    // Any other problem, or a read with neither bytes nor a listed kind, ends here with
    // read.problem quoted in the message.
    ThrowCannonFileError(
        fileName,
        ui::translated(QT_TRANSLATE_NOOP("Drommel", "файл не читается (%1)"), {read.problem}));
}

} // namespace

CannonInfo DecodeCannon(const CannonParts& parts, const std::string& fileName) {
    // One picture, or the file refused with `unreadable` (a pattern for the bound, twice).
    const auto picture = [&fileName](const std::string& bytes, const char* unreadable) {
        // fromBytes is given the pixel bound, so an oversized picture comes back as none just like
        // bytes that are no picture, and the single message covers both cases.
        ui::Picture p = ui::Picture::fromBytes(bytes, kMaxCannonPicturePx);
        if (p.isNone()) {
            const std::string most = std::to_string(kMaxCannonPicturePx);
            ThrowCannonFileError(fileName, ui::translated(unreadable, {most, most}));
        }
        return p;
    };
    CannonInfo info;
    info.PicLeft =
        picture(parts.leftBytes,
                QT_TRANSLATE_NOOP("Drommel", "левая картинка не читается: это не картинка "
                                             "известного формата или она больше %1 × %2 точек"));
    info.PicRight =
        picture(parts.rightBytes,
                QT_TRANSLATE_NOOP("Drommel", "правая картинка не читается: это не картинка "
                                             "известного формата или она больше %1 × %2 точек"));
    info.PName = parts.PName;
    info.AName = parts.AName;
    return info;
}

LoadedCannon LoadCannonWithParts(const std::string& path) {
    const std::string fileName = fileNameOf(path);
    ui::FileRead read = ui::readRegularFile(path, kMaxCannonFileBytes);
    // Throws before any parsing when the read failed, so ParseCannon only ever sees bytes that
    // were actually read.
    const std::string bytes = bytesOf(read, path);
    LoadedCannon cannon;
    cannon.parts = ParseCannon(bytes, fileName);
    cannon.info = DecodeCannon(cannon.parts, fileName);
    return cannon;
}

CannonInfo LoadCannon(const std::string& path) {
    return LoadCannonWithParts(path).info;
}

CannonInfo ReadCannonNames(const std::string& path) {
    const std::string fileName = fileNameOf(path);
    // Only the start: the chooser reads every file for its list, and a file may be megabytes.
    ui::FileRead read = ui::readRegularFileHead(path, kCannonNamesHeadBytes, kMaxCannonFileBytes);
    // This is the size of the whole file, not of the head, so the parser can tell a head that was
    // cut short from a file that really ends there.
    const std::size_t fileSize = read.size;
    const std::string head = bytesOf(read, path);
    CannonParts parts = ParseCannonNames(head, fileSize, fileName);
    CannonInfo info;
    info.PName = std::move(parts.PName);
    info.AName = std::move(parts.AName);
    return info;
}

} // namespace cannons
