#pragma once
// Inside of a Picture, for the Qt side of the runtime only.
#include "ui/model/picture.h"
#include "ui/pictures/run_length_image.h"

#include <QImage>

#include <optional>

namespace ui {

// From this many pixels on, a paletted picture without transparency (a menu backdrop) is held
// as runs of one colour, when that is smaller; the sprites and buttons stay ready to paint.
inline constexpr qsizetype kRunLengthFromPixels = 1 << 16;

struct PictureData {
    QImage image;                       // null when the picture is held as runs
    std::optional<RunLengthImage> runs; // see kRunLengthFromPixels
};

// Held in the form the screen paints: transparency premultiplied and colours widened once
// here, not at every paint; a large paletted picture as runs, widened where it is painted.
inline Picture pictureFromImage(QImage image) {
    if (image.isNull())
        return {};
    if (image.format() == QImage::Format_Indexed8 && !image.hasAlphaChannel() &&
        qsizetype(image.width()) * image.height() >= kRunLengthFromPixels)
        if (auto runs = RunLengthImage::from(image))
            return Picture(std::make_shared<const PictureData>(PictureData{{}, std::move(runs)}));
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    else if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    return Picture(std::make_shared<const PictureData>(PictureData{std::move(image), {}}));
}

// The pixels of a picture (null for no picture). A picture held as runs is widened into a new
// image at every call: for the rare uses that need its pixels one by one.
inline QImage imageOf(const Picture& p) {
    if (p.isNone())
        return {};
    return p.data()->runs ? p.data()->runs->toImage() : p.data()->image;
}

// The runs of a picture held that way, else null.
inline const RunLengthImage* runsOf(const Picture& p) {
    return p.isNone() || !p.data()->runs ? nullptr : &*p.data()->runs;
}

} // namespace ui
