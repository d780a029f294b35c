// libFuzzer target: any bytes as a PNG file. The reader must never crash, overflow or hang;
// what it takes must be within the bound and be the picture Qt's reader (on the same libpng)
// makes of the same bytes; and what it refuses for size must claim more than the bound.
#include "ui/pictures/png_read.h"

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxSide = 256;

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "png read fuzzer: %s\n", what);
        std::abort();
    }
}

// The largest difference in any channel of any pixel, both premultiplied.
int largestDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            for (int shift : {0, 8, 16, 24}) {
                const int p = int(x.pixel(col, row) >> shift & 0xff);
                const int q = int(y.pixel(col, row) >> shift & 0xff);
                largest = std::max(largest, std::abs(p - q));
            }
    return largest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ui::PngRead png = ui::readPng(bytes, kMaxSide);
    if (png.tooLarge) {
        require(png.image.isNull(), "pixels of a picture refused for its size");
        require(png.size.width() > kMaxSide || png.size.height() > kMaxSide, "refused in bounds");
        return 0;
    }
    if (png.image.isNull()) {
        require(!png.problem.empty(), "refused without a reason");
        return 0;
    }
    require(png.image.width() <= kMaxSide && png.image.height() <= kMaxSide, "larger than allowed");
    require(png.image.size() == png.size, "a size other than the header's");
    const QImage qt = QImage::fromData(data, int(size), "PNG");
    require(!qt.isNull(), "a picture Qt cannot read");
    require(qt.size() == png.image.size(), "a size other than Qt's");
    const bool sixteenBits = size > 24 && data[24] == 16; // rounded down to eight, give or take one
    require(largestDifference(qt, png.image) <= (sixteenBits ? 1 : 0), "pixels other than Qt's");
    return 0;
}
