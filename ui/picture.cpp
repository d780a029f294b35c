#include "ui/picture.h"

#include "ui/picture_data.h"

#include <QBuffer>
#include <QImageReader>
#include <QString>

#include <algorithm>

namespace ui {

Picture Picture::fromFile(const std::string& path) {
    return pictureFromImage(QImage(QString::fromStdString(path)));
}

Picture Picture::fromBytes(const std::string& bytes) {
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                       static_cast<int>(bytes.size()));
    return pictureFromImage(std::move(image));
}

Picture Picture::fromBytesAtMost(const std::string& bytes, int maxSidePx) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size from the header where the format tells it; the allocation limit for the rest.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSidePx || size.height() > maxSidePx))
        return {};
    const qint64 maxBytes = qint64(maxSidePx) * maxSidePx * 8;
    reader.setAllocationLimit(int(std::max<qint64>(1, maxBytes >> 20)));
    QImage image = reader.read();
    if (image.width() > maxSidePx || image.height() > maxSidePx)
        return {};
    return pictureFromImage(std::move(image));
}

int Picture::widthPx() const {
    return d_ ? d_->image.width() : 0;
}
int Picture::heightPx() const {
    return d_ ? d_->image.height() : 0;
}

} // namespace ui
