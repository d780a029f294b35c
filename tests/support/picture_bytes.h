#pragma once
// Picture files for tests, made in memory: the bytes a file of the format would hold.
#include <QBuffer>
#include <QImage>

#include <string>

// `image` saved as `format` ("ICO", "PNG", ...).
inline std::string imageFileBytes(const QImage& image, const char* format) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return out.toStdString();
}

// An icon file of the given size, filled with one colour (alpha kept).
inline std::string iconBytes(int widthPx, int heightPx, QRgb colour) {
    QImage image(widthPx, heightPx, QImage::Format_ARGB32);
    image.fill(colour);
    return imageFileBytes(image, "ICO");
}

// An opaque PNG file of the given size, filled with one colour.
inline std::string pngBytes(int widthPx, int heightPx, QRgb colour) {
    QImage image(widthPx, heightPx, QImage::Format_RGB32);
    image.fill(colour);
    return imageFileBytes(image, "PNG");
}
