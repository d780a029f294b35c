#pragma once
// Inside of a Picture, for the Qt side of the runtime only.
#include "ui/picture.h"

#include <QImage>

namespace ui {

struct PictureData {
    QImage image;
};

// Held in the form the screen paints: transparency premultiplied and colours widened once
// here, not at every paint. Paletted pictures without transparency (the menu backdrops) stay as
// they are, a quarter of the memory, as they are painted only when a menu is shown.
inline Picture pictureFromImage(QImage image) {
    if (image.isNull())
        return {};
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    else if (image.format() != QImage::Format_Indexed8)
        image.convertTo(QImage::Format_RGB32);
    return Picture(std::make_shared<const PictureData>(PictureData{std::move(image)}));
}

inline const QImage* imageOf(const Picture& p) {
    return p.isNone() ? nullptr : &p.data()->image;
}

} // namespace ui
