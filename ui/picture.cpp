#include "ui/picture.h"

#include "ui/picture_data.h"

#include <QString>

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

int Picture::widthPx() const {
    return d_ ? d_->image.width() : 0;
}
int Picture::heightPx() const {
    return d_ ? d_->image.height() : 0;
}

} // namespace ui
