#include "ui/picture.h"

#include "ui/file_read.h"
#include "ui/picture_data.h"

#include <QBuffer>
#include <QImageReader>
#include <QString>

#include <algorithm>

namespace ui {

namespace {

// Decodes an image, refusing one larger than `maxSidePx` before its pixels are allocated.
// `problem` says why there is no picture.
Picture decode(const std::string& bytes, int maxSidePx, std::string& problem) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The decoder's own bound (in MB, for up to 8 bytes a pixel), for a format that cannot
    // tell its size beforehand.
    reader.setAllocationLimit(int(8 * qint64(maxSidePx) * maxSidePx / (1 << 20) + 1));
    const QSize claimed = reader.size();
    auto tooLarge = [&](QSize s) {
        problem = std::to_string(s.width()) + " x " + std::to_string(s.height()) +
                  " pixels, larger than the " + std::to_string(maxSidePx) + " x " +
                  std::to_string(maxSidePx) + " this picture can be";
        return Picture();
    };
    if (claimed.width() > maxSidePx || claimed.height() > maxSidePx)
        return tooLarge(claimed);
    QImage image;
    if (!reader.read(&image)) {
        problem = "not a picture that can be read (" + reader.errorString().toStdString() + ")";
        return {};
    }
    if (image.width() > maxSidePx || image.height() > maxSidePx)
        return tooLarge(image.size());
    return pictureFromImage(std::move(image));
}

} // namespace

Picture Picture::fromFile(const std::string& path, int maxSidePx) {
    const FileRead file = readRegularFile(path, kMaxPictureFileBytes);
    if (!file.bytes) {
        if (!file.missing)
            reportFileProblem(path, file.problem, "shown as a missing picture");
        return {};
    }
    std::string problem;
    Picture picture = decode(*file.bytes, maxSidePx, problem);
    if (picture.isNone())
        reportFileProblem(path, problem, "shown as a missing picture");
    return picture;
}

Picture Picture::fromBytes(const std::string& bytes, int maxSidePx) {
    std::string problem;
    return decode(bytes, maxSidePx, problem);
}

int Picture::widthPx() const {
    return d_ ? d_->image.width() : 0;
}
int Picture::heightPx() const {
    return d_ ? d_->image.height() : 0;
}

} // namespace ui
