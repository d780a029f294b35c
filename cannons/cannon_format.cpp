/*
 * Reads and writes the cannon file layout. FieldReader walks a byte view from its start, decoding
 * little-endian 32-bit lengths and slicing out fields. It checks every read against the file's
 * full size, which may exceed the bytes at hand when only the head is parsed. Both parsers refuse
 * an oversize file first, then read the two names through takeName and convert them from
 * Windows-1251; ParseCannon goes on to the two sizes and the pictures. EncodeCannon runs the other
 * way: it converts and bounds the names and the total, then writes lengths and fields in the same
 * order.
 */
#include "cannons/cannon_format.h"

#include "cannons/windows1251.h"
#include "ui/model/texts.h"

#include <algorithm>
#include <cstdint>

namespace cannons {

namespace {

// Walks the fields in file order; every read is checked against the end of the file.
class FieldReader {
public:
    // `bytes` may be the head of a file of `fileSize` bytes; the fields read must lie in it.
    FieldReader(std::string_view bytes, std::size_t fileSize, const std::string& fileName)
        : bytes_(bytes), fileSize_(fileSize), fileName_(fileName) {}

    // A length field, "field" its name for the message.
    std::size_t length(const char* field) {
        // left() is measured to the file's end. In a head parse, the 8 + 2 × 256 head bytes hold
        // both length fields of any name that passes the bound.
        if (left() < 4)
            ThrowCannonFileError(
                fileName_,
                ui::translated(QT_TRANSLATE_NOOP("Drommel", "файл обрывается на поле «%1»"),
                               {ui::translated(field)}));
        std::uint32_t raw = 0;
        // Bytes are assembled from the highest address down, which makes the value little-endian:
        // 01 00 00 00 gives 1, and 00 01 00 00 gives 256.
        for (int i = 3; i >= 0; --i)
            raw = (raw << 8) | static_cast<unsigned char>(bytes_[pos_ + i]);
        pos_ += 4;
        // Read as signed, any raw value of 0x80000000 or above turns negative and is refused,
        // instead of becoming a length of over two gigabytes.
        const auto value = static_cast<std::int32_t>(raw);
        if (value < 0)
            ThrowCannonFileError(
                fileName_,
                ui::translated(QT_TRANSLATE_NOOP("Drommel", "поле «%1» отрицательно (%2)"),
                               {ui::translated(field), std::to_string(value)}));
        return static_cast<std::size_t>(value);
    }

    // Throws unless `size` bytes, as the field "field" announced, are left in the file.
    void checkLeft(std::size_t size, const char* field) const {
        // Comparing size with left(), rather than pos_ + size with the file size, cannot overflow
        // even for the largest length field.
        if (size > left())
            ThrowCannonFileError(
                fileName_,
                ui::translated(
                    QT_TRANSLATE_NOOP(
                        "Drommel",
                        "поле «%1» (%2 байт) выходит за конец файла, там осталось %3 байт"),
                    {ui::translated(field), std::to_string(size), std::to_string(left())}));
    }

    // `size` bytes that the field "field" announced.
    std::string_view take(std::size_t size, const char* field) {
        checkLeft(size, field);
        const std::string_view part = bytes_.substr(pos_, size);
        pos_ += size;
        return part;
    }

    const std::string& fileName() const { return fileName_; }

    // Left in the file, not only in the bytes at hand.
    std::size_t left() const { return fileSize_ - pos_; }

private:
    std::string_view bytes_;
    std::size_t fileSize_;
    // A reference, so the reader must not outlive the fileName string it was built with.
    const std::string& fileName_;
    // Offset of the next unread byte, counted from the start of both the bytes and the file.
    std::size_t pos_ = 0;
};

// Field names are only marked for translation here; they are translated when a message is built.
constexpr const char* kNameLen = QT_TRANSLATE_NOOP("Drommel", "длина имени пушки");
constexpr const char* kSecondLen = QT_TRANSLATE_NOOP("Drommel", "длина второго имени");
constexpr const char* kLeftSize = QT_TRANSLATE_NOOP("Drommel", "размер левой картинки");
constexpr const char* kRightSize = QT_TRANSLATE_NOOP("Drommel", "размер правой картинки");

// Refuses any size over kMaxCannonFileBytes (16 MB) before a single field is read.
void checkBound(std::size_t fileSize, const std::string& fileName) {
    if (fileSize > kMaxCannonFileBytes)
        ThrowCannonFileError(fileName,
                             ui::translated(QT_TRANSLATE_NOOP("Drommel", "файл больше %1 МБ"),
                                            {std::to_string(kMaxCannonFileBytes >> 20)}));
}

// A name's bytes: within the file first (the plainer fault), then within the bound.
std::string_view takeName(FieldReader& in, const char* field, const char* which) {
    const std::size_t size = in.length(field);
    in.checkLeft(size, field);
    // Example: a 300-byte name with 100 bytes left is reported as running past the end; with 400
    // bytes left it is reported as over the 256-byte bound.
    if (size > kMaxCannonNameBytes)
        ThrowCannonFileError(
            in.fileName(),
            ui::translated(QT_TRANSLATE_NOOP("Drommel", "%1 длиннее %2 байт (%3)"),
                           {ui::translated(which), std::to_string(kMaxCannonNameBytes),
                            std::to_string(size)}));
    return in.take(size, field);
}

// The second name's length field follows the first name's bytes, so the two names must be read in
// this order.
void readNames(FieldReader& in, CannonParts& parts) {
    parts.PName =
        Windows1251ToUtf8(takeName(in, kNameLen, QT_TRANSLATE_NOOP("Drommel", "имя пушки")));
    parts.AName =
        Windows1251ToUtf8(takeName(in, kSecondLen, QT_TRANSLATE_NOOP("Drommel", "второе имя")));
}

void appendLength(std::string& out, std::size_t length) {
    // The cast keeps the low 32 bits. EncodeCannon has already bounded the total to 16 MB, so
    // every length fits. Bytes go out lowest first, the reverse of the loop in length().
    const auto value = static_cast<std::uint32_t>(length);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string encodeName(const std::string& utf8, const char* which) {
    std::optional<std::string> bytes = Utf8ToWindows1251(utf8);
    // Utf8ToWindows1251 gives nothing back when a character has no Windows-1251 byte.
    if (!bytes)
        throw CannonEncodeError(ui::translated(
            QT_TRANSLATE_NOOP("Drommel",
                              "%1 «%2» содержит знаки, которых нет в кодировке Windows-1251 "
                              "(подходят русские и латинские буквы, цифры и знаки препинания)"),
            {ui::translated(which), utf8}));
    // The bound applies to the encoded bytes, the same measure takeName applies when the file is
    // read back.
    if (bytes->size() > kMaxCannonNameBytes)
        throw CannonEncodeError(
            ui::translated(QT_TRANSLATE_NOOP("Drommel", "%1 длиннее %2 знаков (%3)"),
                           {ui::translated(which), std::to_string(kMaxCannonNameBytes),
                            std::to_string(bytes->size())}));
    return std::move(*bytes);
}

} // namespace

void ThrowCannonFileError(const std::string& fileName, const std::string& fault) {
    throw CannonFileError(ui::translated(
        QT_TRANSLATE_NOOP("Drommel", "Ошибка в файле пушки «%1»: %2."), {fileName, fault}));
}

CannonParts ParseCannonNames(std::string_view bytes, const std::string& fileName) {
    return ParseCannonNames(bytes, bytes.size(), fileName);
}

CannonParts ParseCannonNames(std::string_view head, std::size_t fileSize,
                             const std::string& fileName) {
    // A head longer than the file, or shorter than both the file and kCannonNamesHeadBytes, is a
    // caller's error, so it throws std::invalid_argument instead of CannonFileError. For a
    // 100-byte file the head must be exactly 100 bytes; for a 2000-byte file it may be 520 to
    // 2000.
    if (head.size() > fileSize || head.size() < std::min(fileSize, kCannonNamesHeadBytes))
        throw std::invalid_argument("ParseCannonNames: the head does not hold the names");
    // The bound is checked on the full size, so the head of an oversize file is refused just as
    // the whole file would be.
    checkBound(fileSize, fileName);
    FieldReader in(head, fileSize, fileName);
    CannonParts parts;
    readNames(in, parts);
    return parts;
}

CannonParts ParseCannon(std::string_view bytes, const std::string& fileName) {
    checkBound(bytes.size(), fileName);
    FieldReader in(bytes, bytes.size(), fileName);
    CannonParts parts;
    readNames(in, parts);
    // Both sizes stand before both pictures.
    const std::size_t leftSize = in.length(kLeftSize);
    const std::size_t rightSize = in.length(kRightSize);
    parts.leftBytes = std::string(in.take(leftSize, kLeftSize));
    parts.rightBytes = std::string(in.take(rightSize, kRightSize));
    // Whatever follows the right picture is kept only as a count.
    parts.trailingBytes = in.left();
    return parts;
}

std::string EncodeCannon(const CannonParts& parts) {
    const std::string name = encodeName(parts.PName, QT_TRANSLATE_NOOP("Drommel", "Имя пушки"));
    const std::string second = encodeName(parts.AName, QT_TRANSLATE_NOOP("Drommel", "Второе имя"));
    // The 16 is the four length fields of 4 bytes each.
    const std::size_t total =
        16 + name.size() + second.size() + parts.leftBytes.size() + parts.rightBytes.size();
    // Checked before anything is written, so a file that is produced always parses back under the
    // same bound.
    if (total > kMaxCannonFileBytes)
        throw CannonEncodeError(ui::translated(
            QT_TRANSLATE_NOOP("Drommel",
                              "файл пушки вышел бы больше %1 МБ: картинки слишком велики"),
            {std::to_string(kMaxCannonFileBytes >> 20)}));
    std::string out;
    out.reserve(total);
    appendLength(out, name.size());
    out += name;
    appendLength(out, second.size());
    out += second;
    // Both sizes go before both pictures, the order ParseCannon reads them in.
    appendLength(out, parts.leftBytes.size());
    appendLength(out, parts.rightBytes.size());
    out += parts.leftBytes;
    out += parts.rightBytes;
    return out;
}

} // namespace cannons
