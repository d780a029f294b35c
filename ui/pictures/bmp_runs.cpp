#include "ui/pictures/bmp_runs.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ui {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

} // namespace

std::optional<RunLengthImage> runsFromPalettedBmp(const std::string& bytes, int maxSidePx,
                                                  long long minPixels) {
    if (bytes.size() < kFileHeaderBytes + kInfoHeaderBytes || bytes.compare(0, 2, "BM") != 0 ||
        littleEndian(bytes, 14, 4) != kInfoHeaderBytes)
        return std::nullopt;
    const std::uint32_t pixelsAt = littleEndian(bytes, 10, 4);
    const auto width = static_cast<std::int32_t>(littleEndian(bytes, 18, 4));
    const auto height = static_cast<std::int32_t>(littleEndian(bytes, 22, 4));
    const std::uint32_t planes = littleEndian(bytes, 26, 2);
    const std::uint32_t bits = littleEndian(bytes, 28, 2);
    const std::uint32_t compression = littleEndian(bytes, 30, 4);
    const std::uint32_t coloursUsed = littleEndian(bytes, 46, 4);
    // Top-down rows (a negative height), compression and other depths are rare enough to leave
    // to the general decoder.
    if (planes != 1 || (bits != 4 && bits != 8) || compression != 0)
        return std::nullopt;
    if (width <= 0 || height <= 0 || width > maxSidePx || height > maxSidePx ||
        static_cast<long long>(width) * height < minPixels)
        return std::nullopt;
    const std::uint32_t colours = coloursUsed != 0 ? coloursUsed : 1u << bits;
    if (colours > 1u << bits)
        return std::nullopt;
    const std::size_t paletteAt = kFileHeaderBytes + kInfoHeaderBytes;
    const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
    // The pixels must lie after the colours and wholly within the file.
    if (pixelsAt < paletteAt + 4 * std::size_t(colours) || pixelsAt > bytes.size() ||
        (bytes.size() - pixelsAt) / stride < std::size_t(height))
        return std::nullopt;

    QList<QRgb> table(colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = paletteAt + 4 * std::size_t(i); // blue, green, red, unused
        table[i] =
            qRgb(static_cast<unsigned char>(bytes[at + 2]),
                 static_cast<unsigned char>(bytes[at + 1]), static_cast<unsigned char>(bytes[at]));
    }
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.data()) + pixelsAt;
    std::vector<uchar> indices(std::size_t(width), 0);
    return RunLengthImage::fromRows(width, height, table, [&](int y) -> const uchar* {
        const uchar* stored = pixels + std::size_t(height - 1 - y) * stride; // bottom row first
        // Flat panels repeat most rows: one stored as the row above (just after it in the file)
        // is neither unpacked nor scanned again.
        if (y > 0 && std::memcmp(stored, stored + stride, stride) == 0)
            return nullptr;
        if (bits == 8)
            return stored;
        // Two pixels a byte, the left one high; eight at a time while whole bytes last (the
        // shifts below lay the bytes out in little-endian order).
        uchar* out = indices.data();
        int x = 0;
        for (; std::endian::native == std::endian::little && x + 8 <= width; x += 8) {
            std::uint32_t four;
            std::memcpy(&four, stored + x / 2, sizeof four);
            std::uint64_t spread = four;
            spread = (spread | spread << 16) & 0x0000ffff0000ffffull;
            spread = (spread | spread << 8) & 0x00ff00ff00ff00ffull; // one byte in each pair
            const std::uint64_t pairs =
                (spread >> 4 & 0x000f000f000f000full) | (spread & 0x000f000f000f000full) << 8;
            std::memcpy(out + x, &pairs, sizeof pairs);
        }
        for (; x < width; ++x)
            out[x] = x % 2 == 0 ? stored[x / 2] >> 4 : stored[x / 2] & 0x0f;
        return out;
    });
}

} // namespace ui
