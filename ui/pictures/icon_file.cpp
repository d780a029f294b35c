/*
 * Picks the first image out of an icon file's directory and hands it on in a form a size-bounded
 * reader can take. isIcon checks the six-byte directory head. firstIconImage reads the first
 * 16-byte entry's size and offset and checks that they lie within the file. A PNG image is
 * returned as it stands; a bitmap has its header's width and doubled height checked against the
 * bound and is rebuilt as a one-entry icon file. Any refusal comes back as Kind::None with a
 * problem text.
 */
#include "ui/pictures/icon_file.h"

#include <cstdint>
#include <cstdlib>

namespace ui {

namespace {

constexpr std::size_t kDirectoryBytes = 6, kEntryBytes = 16, kBitmapHeaderBytes = 40;

// Reads `size` bytes at `at` as a little-endian number, last byte first: bytes 01 02 give 0x0201.
// Callers keep at + size within the view.
std::uint32_t le(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

IconImage none(std::string problem) {
    IconImage image;
    image.problem = std::move(problem);
    return image;
}

} // namespace

bool isIcon(std::string_view bytes) {
    // Reserved word 0 and image type 1; type 2 would be a cursor.
    return bytes.size() >= kDirectoryBytes && le(bytes, 0, 2) == 0 && le(bytes, 2, 2) == 1;
}

IconImage firstIconImage(std::string_view bytes, int maxSidePx) {
    if (!isIcon(bytes))
        return none("not an icon file");
    if (le(bytes, 4, 2) == 0)
        return none("an icon file without images");
    if (bytes.size() < kDirectoryBytes + kEntryBytes)
        return none("an icon file cut in its directory");
    const std::string_view entry = bytes.substr(kDirectoryBytes, kEntryBytes);
    const std::uint32_t size = le(entry, 8, 4), offset = le(entry, 12, 4);
    // The offset is checked first so that bytes.size() - offset cannot wrap below zero.
    if (offset > bytes.size() || size > bytes.size() - offset)
        return none("an icon image past the end of the file");
    const std::string_view image = bytes.substr(offset, size);

    IconImage out;
    if (image.substr(0, 8) == "\x89PNG\r\n\x1a\n") {
        out.kind = IconImage::Kind::Png;
        out.bytes = std::string(image);
        return out;
    }
    // A bitmap: its header says how large it is (twice the height, for the mask below it).
    if (image.size() < kBitmapHeaderBytes || le(image, 0, 4) < kBitmapHeaderBytes)
        return none("an icon image that is neither PNG nor a bitmap");
    const auto width = static_cast<std::int32_t>(le(image, 4, 4));
    const auto height = static_cast<std::int32_t>(le(image, 8, 4));
    // The header's height covers the image and its mask, so it is bounded by twice maxSidePx; a
    // negative (top-down) height is bounded by its magnitude.
    if (width <= 0 || height == 0 || width > maxSidePx ||
        std::llabs(static_cast<long long>(height)) > 2LL * maxSidePx)
        return none("an icon image of " + std::to_string(width) + " x " +
                    std::to_string(height / 2) + " pixels, not within 1 to " +
                    std::to_string(maxSidePx) + " either way");
    // The image alone behind a directory of one entry: no other image reaches the decoder.
    out.kind = IconImage::Kind::Bitmap;
    // The new directory keeps the original reserved and type words, sets a count of 1, keeps the
    // entry's first 12 bytes and replaces its offset with 22 (6 + 16), where the image now starts.
    out.bytes = std::string(bytes.substr(0, 4)) + '\x01' + '\x00' +
                std::string(entry.substr(0, 12)) + std::string("\x16\x00\x00\x00", 4) +
                std::string(image);
    return out;
}

} // namespace ui
