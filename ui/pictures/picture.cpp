#include "ui/model/picture.h"

#include "ui/files/file_read.h"
#include "ui/pictures/bmp_runs.h"
#include "ui/pictures/icon_file.h"
#include "ui/pictures/picture_data.h"
#include "ui/pictures/png_read.h"

#include <QBuffer>
#include <QImageReader>
#include <QString>

#include <algorithm>

namespace ui {

namespace {

// Qt asks every image plugin whether it can read the data before it tries its own BMP reader,
// which loads the plugins (and libjpeg with them) on the way to the first frame; its PNG reader
// looks through them too. The game's own pictures are BMP and PNG, so those are told by their
// first bytes: PNG goes straight to libpng, BMP to Qt's built-in reader. Anything else, or a BMP
// that reader rejects, goes the usual way.
bool isBmp(const std::string& bytes) {
    return bytes.rfind("BM", 0) == 0;
}
bool isPng(const std::string& bytes) {
    return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

std::string tooLarge(QSize s, int maxSidePx) {
    return std::to_string(s.width()) + " x " + std::to_string(s.height()) +
           " pixels, larger than the " + std::to_string(maxSidePx) + " x " +
           std::to_string(maxSidePx) + " this picture can be";
}

Picture decodePng(const std::string& bytes, int maxSidePx, std::string& problem) {
    PngRead png = readPng(bytes, maxSidePx);
    if (png.tooLarge)
        problem = tooLarge(png.size, maxSidePx);
    else if (png.image.isNull())
        problem = "not a picture that can be read (" + png.problem + ")";
    return pictureFromImage(std::move(png.image));
}

// Which decoders may see the bytes.
enum class Formats {
    Any, // every format Qt reads
    Own  // the game's own: icons, BMP and PNG, each through a reader the size bounds
};

// Decodes an image, refusing one larger than `maxSidePx` before its pixels are allocated.
// `problem` says why there is no picture.
Picture decode(const std::string& bytes, int maxSidePx, Formats formats, std::string& problem) {
    if (isPng(bytes))
        return decodePng(bytes, maxSidePx, problem);
    const std::string* source = &bytes;
    std::string icon;
    if (formats == Formats::Own && !isBmp(bytes)) {
        // Other decoders' work does not follow the size: a progressive JPEG may repeat one
        // scan over the whole picture thousands of times.
        if (!isIcon(bytes)) {
            problem = "not an icon, BMP or PNG picture";
            return {};
        }
        IconImage image = firstIconImage(bytes, maxSidePx);
        if (image.kind == IconImage::Kind::Png)
            return decodePng(image.bytes, maxSidePx, problem);
        if (image.kind == IconImage::Kind::None) {
            problem = "not a picture that can be read (" + image.problem + ")";
            return {};
        }
        icon = std::move(image.bytes);
        source = &icon;
    }
    if (isBmp(bytes))
        if (auto runs = runsFromPalettedBmp(bytes, maxSidePx, kRunLengthFromPixels))
            return Picture(std::make_shared<const PictureData>(PictureData{{}, std::move(runs)}));
    QByteArray data =
        QByteArray::fromRawData(source->data(), static_cast<qsizetype>(source->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImage image;
    bool refused = false;
    auto read = [&](QImageReader& reader) {
        // The decoder's own bound (in MB, for up to 8 bytes a pixel), for a format that cannot
        // tell its size beforehand.
        reader.setAllocationLimit(int(8 * qint64(maxSidePx) * maxSidePx / (1 << 20) + 1));
        const QSize claimed = reader.size();
        if (claimed.width() > maxSidePx || claimed.height() > maxSidePx) {
            problem = tooLarge(claimed, maxSidePx);
            refused = true;
            return false;
        }
        if (reader.read(&image))
            return true;
        problem = "not a picture that can be read (" + reader.errorString().toStdString() + ")";
        return false;
    };
    bool done = false;
    if (isBmp(bytes)) {
        QImageReader reader(&buffer, "bmp");
        reader.setAutoDetectImageFormat(false);
        done = read(reader);
        buffer.reset();
    }
    if (!done && !refused && !icon.empty()) {
        QImageReader reader(&buffer, "ico");
        reader.setAutoDetectImageFormat(false);
        done = read(reader);
    } else if (!done && !refused && formats == Formats::Any) {
        QImageReader reader(&buffer);
        done = read(reader);
    }
    if (!done)
        return {};
    if (image.width() > maxSidePx || image.height() > maxSidePx) {
        problem = tooLarge(image.size(), maxSidePx);
        return {};
    }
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
    Picture picture = decode(*file.bytes, maxSidePx, Formats::Any, problem);
    if (picture.isNone())
        reportFileProblem(path, problem, "shown as a missing picture");
    return picture;
}

Picture Picture::fromBytes(const std::string& bytes, int maxSidePx) {
    std::string problem;
    return decode(bytes, maxSidePx, Formats::Own, problem);
}

int Picture::widthPx() const {
    return !d_ ? 0 : d_->runs ? d_->runs->width() : d_->image.width();
}
int Picture::heightPx() const {
    return !d_ ? 0 : d_->runs ? d_->runs->height() : d_->image.height();
}

} // namespace ui
