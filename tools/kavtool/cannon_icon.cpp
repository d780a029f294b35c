/*
 * Fits a picture into the 32 × 32 ARGB32 size cannon files hold and encodes a picture as ICO bytes
 * with Qt's image writer into memory; make in main.cpp always passes each picture through
 * toCannonSize before handing it to iconFileBytes.
 */
#include "cannon_icon.h"

#include <QBuffer>
#include <QImageWriter>

QImage toCannonSize(const QImage& source) {
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    if (argb.size() == QSize(kCannonPx, kCannonPx))
        return argb;
    const QImage scaled =
        argb.scaled(kCannonPx, kCannonPx, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage canvas(kCannonPx, kCannonPx, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    // The leftover is split evenly, with integer division putting an odd pixel on the right or
    // bottom: a 64 × 32 source scales to 32 × 16, so dx is 0 and dy is 8.
    const int dx = (kCannonPx - scaled.width()) / 2, dy = (kCannonPx - scaled.height()) / 2;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            canvas.setPixel(dx + x, dy + y, scaled.pixel(x, y));
    return canvas;
}

std::string iconFileBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32)))
        return {};
    return bytes.toStdString();
}
