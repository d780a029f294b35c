#pragma once
// Inside of a Picture, for the Qt side of the runtime only.
#include "ui/picture.h"

#include <QImage>

namespace ui {

struct PictureData {
    QImage image;
};

inline Picture pictureFromImage(QImage image) {
    if (image.isNull())
        return {};
    return Picture(std::make_shared<const PictureData>(PictureData{std::move(image)}));
}

inline const QImage* imageOf(const Picture& p) {
    return p.isNone() ? nullptr : &p.data()->image;
}

} // namespace ui
