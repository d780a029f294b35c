// libFuzzer target: any bytes as a menu backdrop. The BMP-to-runs reader must never crash,
// overflow or hang; when it takes a file, its pixels must be the ones Qt's decoder gives; and
// a picture read the usual way must come out whole or not at all.
#include "ui/pictures/bmp_runs.h"
#include "ui/pictures/picture_data.h"

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxSide = 1024;

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "bmp runs fuzzer: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A small floor, so that the fuzzer's short inputs reach the reader's rows at all.
    if (const auto runs = ui::runsFromPalettedBmp(bytes, kMaxSide, 1)) {
        require(runs->width() <= kMaxSide && runs->height() <= kMaxSide, "larger than allowed");
        const QImage qt = QImage::fromData(data, int(size), "BMP");
        require(!qt.isNull(), "runs from a file Qt cannot read");
        require(qt.format() == QImage::Format_Indexed8, "runs from a file Qt reads unpaletted");
        const auto again = ui::RunLengthImage::from(qt);
        require(again.has_value(), "Qt's pixels make no runs");
        require(runs->toImage() == again->toImage(), "pixels other than Qt's");
    }
    const ui::Picture picture = ui::Picture::fromBytes(bytes, kMaxSide);
    require(picture.isNone() || (picture.widthPx() <= kMaxSide && picture.heightPx() <= kMaxSide &&
                                 !ui::imageOf(picture).isNull()),
            "a picture without pixels");
    return 0;
}
