#include "ui/picture.h"

#include "ui/picture_data.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QString>

namespace ui {

namespace {

// Qt asks every image plugin whether it can read the data before it tries its own BMP and PNG
// readers, which loads the plugins (and libjpeg with them) on the way to the first frame. The
// game's own pictures are BMP and PNG, so those are told by their first bytes and read by the
// built-in reader; anything else, or data that reader rejects, goes the usual way.
QImage readImage(QIODevice& device) {
    const QByteArray head = device.peek(8);
    const char* format = head.startsWith("BM")                  ? "bmp"
                         : head.startsWith("\x89PNG\r\n\x1a\n") ? "png"
                                                                : nullptr;
    QImage image;
    if (format) {
        QImageReader reader(&device, format);
        reader.setAutoDetectImageFormat(false);
        if (reader.read(&image))
            return image;
        device.reset();
    }
    QImageReader reader(&device);
    reader.read(&image);
    return image;
}

} // namespace

Picture Picture::fromFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return pictureFromImage(readImage(file));
}

Picture Picture::fromBytes(const std::string& bytes) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return pictureFromImage(readImage(buffer));
}

int Picture::widthPx() const {
    return d_ ? d_->image.width() : 0;
}
int Picture::heightPx() const {
    return d_ ? d_->image.height() : 0;
}

} // namespace ui
