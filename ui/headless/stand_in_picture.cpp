/*
 * Fills an opaque mid-grey ARGB image of the given size and wraps it as a picture.
 */
#include "ui/headless/stand_in_picture.h"

#include "ui/pictures/picture_data.h"

#include <QImage>

ui::Picture standInPicture(int widthPx, int heightPx) {
    QImage image(widthPx, heightPx, QImage::Format_ARGB32);
    image.fill(0xff808080);
    return ui::pictureFromImage(std::move(image));
}
