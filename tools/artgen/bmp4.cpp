/*
 * Writes an indexed image as an uncompressed 4-bit BMP: a 14-byte file header, a 40-byte info
 * header, a 16-entry palette, then the pixel rows. The two helpers write integers little-endian,
 * low byte first, and every header field goes through them. Rows go out from the image's bottom
 * line up, two pixels per byte, each row padded to a whole number of 4-byte words.
 */
#include "bmp4.h"

#include <cstdint>

namespace {

void put16(QByteArray& out, std::uint16_t v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((v >> shift) & 0xff));
}

} // namespace

QByteArray encodeBmp4(const QImage& indexed) {
    const int width = indexed.width();
    const int height = indexed.height();
    // Two pixels per byte, rounded up, then padded: width 13 gives 7 bytes, padded to 8.
    const std::uint32_t rowBytes = ((width + 1) / 2 + 3) / 4 * 4; // rows pad to 4 bytes
    // 118 bytes, which is also the offset of the pixel data written at put32(out, headerBytes).
    const std::uint32_t headerBytes = 14 + 40 + 16 * 4;
    const std::uint32_t imageBytes = rowBytes * height;

    QByteArray out;
    out.reserve(int(headerBytes + imageBytes));
    // BITMAPFILEHEADER
    out.append("BM");
    put32(out, headerBytes + imageBytes);
    put32(out, 0);
    put32(out, headerBytes);
    // BITMAPINFOHEADER
    put32(out, 40);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height)); // positive: rows stored bottom-up
    put16(out, 1);
    put16(out, 4);
    put32(out, 0); // BI_RGB
    put32(out, imageBytes);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    // 16 palette colours used, and 0 "important" colours.
    put32(out, 16);
    put32(out, 0);
    // Palette, always 16 entries (unused ones black).
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < 16; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    for (int y = height - 1; y >= 0; --y) {
        const uchar* line = indexed.constScanLine(y);
        QByteArray row(int(rowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            // Only the low four bits are kept, so an index above 15 wraps into the palette.
            const uchar nibble = line[x] & 0x0f;
            // Even x fills the high nibble and odd x the low one: indices 3 then 5 give the byte
            // 0x35.
            row[x / 2] = char(uchar(row[x / 2]) | (x % 2 == 0 ? nibble << 4 : nibble));
        }
        out.append(row);
    }
    return out;
}
