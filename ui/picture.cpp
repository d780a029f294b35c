#include "ui/picture.h"

#include "ui/picture_data.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QString>

namespace ui {

namespace {

// Qt asks every image plugin whether it can read a file before it tries its own BMP and PNG
// readers, which loads the plugins (and libjpeg with them) on the way to the first frame. The
// game's own pictures are BMP and PNG, so those are read by name first; anything else, or a
// file whose content does not match its name, goes the usual way.
QByteArray builtInFormatFor(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos)
        return {};
    const QByteArray suffix = QByteArray::fromStdString(path.substr(dot + 1)).toLower();
    return suffix == "bmp" || suffix == "png" ? suffix : QByteArray();
}

} // namespace

Picture Picture::fromFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImage image;
    if (const QByteArray format = builtInFormatFor(path); !format.isEmpty()) {
        QImageReader reader(&file, format);
        reader.setAutoDetectImageFormat(false);
        if (reader.read(&image))
            return pictureFromImage(std::move(image));
        file.seek(0);
    }
    QImageReader reader(&file);
    reader.read(&image);
    return pictureFromImage(std::move(image));
}

Picture Picture::fromBytes(const std::string& bytes) {
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                       static_cast<int>(bytes.size()));
    return pictureFromImage(std::move(image));
}

int Picture::widthPx() const {
    return d_ ? d_->image.width() : 0;
}
int Picture::heightPx() const {
    return d_ ? d_->image.height() : 0;
}

} // namespace ui
