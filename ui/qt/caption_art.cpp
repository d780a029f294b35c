/*
 * Renders button captions ahead of time into one grayscale PNG sheet, and reads such a sheet back
 * so a caption can be painted from stored pixels instead of being laid out with fonts. captionFont
 * and layOutCaption fix the font and the position used both for the sheet and for live drawing, so
 * the two give the same pixels. draw paints each caption onto a transparent button-sized image and
 * crops it to its covered pixels. It then stacks the crops in one column and lists each crop's
 * place in a text chunk of the PNG. fromBytes checks that list line by line, keys each piece by
 * caption and button size, and turns the grey coverage into black with that coverage as alpha;
 * fromFile and forAssets add file reading, error reporting and a cache per path.
 */
#include "ui/qt/caption_art.h"

#include "ui/files/file_read.h"
#include "ui/model/geometry.h"
#include "ui/model/picture.h"
#include "ui/pictures/png_read.h"
#include "ui/qt/qt_convert.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace ui {

namespace {

// The caption band, in twips: inset from the sides, vertically centred.
constexpr double kCaptionInset = 240;
constexpr double kCaptionHeight = 255;

// The PNG text chunk that lists the captions of a sheet.
const char* const kIndexKey = "Drommel captions";
// A sheet file is a few kilobytes; this leaves room for many more captions.
constexpr std::size_t kMaxSheetBytes = 1u << 20;

// One line of the index: "buttonW buttonH x y w h atX atY caption", the caption last and
// percent-encoded, so the whole index is ASCII whatever the captions' script.
QString indexLine(const QString& caption, QSize button, QRect source, QPoint at) {
    // For a 75×23 button whose crop is 40×10 at sheet row 30 and lands at (17,6), this gives "75
    // 23 0 30 40 10 17 6 " followed by the encoded caption; spaces inside the caption are
    // percent-encoded too, so splitting on spaces in fromBytes always yields exactly nine fields.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(button.width())
        .arg(button.height())
        .arg(source.x())
        .arg(source.y())
        .arg(source.width())
        .arg(source.height())
        .arg(at.x())
        .arg(at.y())
        .arg(QString::fromLatin1(caption.toUtf8().toPercentEncoding()));
}

// The smallest rectangle holding every pixel with some coverage (null when there is none).
QRect coveredArea(const QImage& image) {
    // A null rectangle acts as empty under |=, so the first covered pixel becomes the whole area
    // and each later one widens it.
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        // Reads each pixel as a 32-bit QRgb, which holds for the premultiplied ARGB images that
        // draw passes in.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                area |= QRect(x, y, 1, 1);
    }
    return area;
}

} // namespace

QFont captionFont() {
    QFont font = toQt(Font{"MS Sans Serif", 8.25, true});
    // The captions are the game's own words in Latin and Cyrillic letters, which either
    // substitute holds whole: without the search for fallback fonts for other scripts they are
    // laid out a millisecond sooner.
    static const bool whole = QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")) ||
                              QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"));
    // The family check runs once per process through the static; when neither family is present,
    // font merging stays on so missing glyphs can still come from other fonts.
    if (whole)
        font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

CaptionLayout layOutCaption(const QString& caption, QSize button, const QFont& font) {
    const double widthTw = button.width() * kTwipsPerPixel;
    const double heightTw = button.height() * kTwipsPerPixel;
    // The band is worked out in twips and converted edge by edge: for a button 400 twips tall its
    // top is (400 − 255) / 2 = 72.5 twips, and its width is the button's less the inset on both
    // sides.
    const QRect band(twipsToPixels(kCaptionInset), twipsToPixels((heightTw - kCaptionHeight) / 2),
                     twipsToPixels(widthTw - 2 * kCaptionInset), twipsToPixels(kCaptionHeight));
    CaptionLayout layout;
    layout.text = QStaticText(caption);
    layout.text.setTextFormat(Qt::PlainText);
    // Preparing with the font and an identity transform lays the text out now, so drawStaticText
    // reuses this layout; plain-text format shows markup-like captions literally.
    layout.text.prepare(QTransform(), font);
    const QFontMetricsF metrics(font);
    // A caption wider or taller than the band gets a negative offset here and spills over both
    // edges by the same amount.
    layout.at = QPointF(band.x() + (band.width() - metrics.horizontalAdvance(caption)) / 2,
                        band.y() + (band.height() - metrics.height()) / 2);
    return layout;
}

CaptionSheet CaptionSheet::fromFile(const std::string& path) {
    // A missing file is silent; any other read problem is reported, and both give an empty sheet,
    // so every caption is drawn live.
    const FileRead file = readRegularFile(path, kMaxSheetBytes);
    if (!file.bytes) {
        if (!file.missing)
            reportFileProblem(path, file.problem, "the buttons' captions are drawn as they come");
        return {};
    }
    std::string problem;
    CaptionSheet sheet = fromBytes(*file.bytes, &problem);
    if (!problem.empty())
        reportFileProblem(path, problem, "the buttons' captions are drawn as they come");
    return sheet;
}

CaptionSheet CaptionSheet::fromBytes(const std::string& bytes, std::string* problem) {
    // Every failure returns an empty sheet, and the reason is stored only when the caller gave
    // somewhere to put it.
    auto fail = [problem](std::string why) {
        if (problem)
            *problem = std::move(why);
        return CaptionSheet();
    };
    PngRead png = readPng(bytes, kMaxPictureSidePx);
    // A decoder result with a valid size but no image failed for some other reason, which is
    // reported below from png.problem.
    if (png.tooLarge || (png.image.isNull() && !png.size.isValid()))
        return fail("not a caption sheet (no picture of at most " +
                    std::to_string(kMaxPictureSidePx) + " pixels either way)");
    if (png.image.isNull())
        return fail("not a caption sheet (" + png.problem + ")");
    QImage coverage = std::move(png.image);
    const QString index = coverage.text(QString::fromLatin1(kIndexKey));
    if (index.isEmpty())
        return fail("not a caption sheet (it lists no captions)");
    // After conversion each pixel is one byte of coverage, as draw wrote it.
    coverage.convertTo(QImage::Format_Grayscale8);

    CaptionSheet sheet;
    const QRect bounds = coverage.rect();
    // Empty lines are skipped, but one bad line rejects the whole sheet rather than only that
    // caption.
    for (const QString& line : index.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        // Zero-filled so the rectangles built below stay harmless when parsing stopped early; once
        // toInt clears ok, the loop ends.
        int n[8] = {};
        bool ok = f.size() == 9;
        for (int i = 0; ok && i < 8; ++i)
            n[i] = f[i].toInt(&ok);
        const QSize button(n[0], n[1]);
        const QRect source(n[2], n[3], n[4], n[5]);
        const QString caption =
            ok ? QString::fromUtf8(QByteArray::fromPercentEncoding(f[8].toLatin1())) : QString();
        // Every piece lies inside the sheet and on its button, so painting it never reads or
        // writes outside either.
        ok = ok && !caption.isEmpty() && button.width() > 0 && button.height() > 0 &&
             button.width() <= kMaxPictureSidePx && button.height() <= kMaxPictureSidePx &&
             !source.isEmpty() && bounds.contains(source) &&
             QRect(QPoint(0, 0), button).contains(QRect(QPoint(n[6], n[7]), source.size()));
        if (!ok)
            return fail("not a caption sheet (a damaged line in its list of captions)");
        // Two lines with the same caption and button size leave the later one in the sheet.
        sheet.pieces_[{caption, {button.width(), button.height()}}] =
            Piece{source, QPoint(n[6], n[7])};
    }

    // Black has zero colour channels, so qRgba(0,0,0,a) is already a valid premultiplied pixel for
    // any coverage a.
    sheet.image_ = QImage(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* from = coverage.constScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(sheet.image_.scanLine(y));
        for (int x = 0; x < coverage.width(); ++x)
            to[x] = qRgba(0, 0, 0, from[x]); // black, premultiplied
    }
    return sheet;
}

std::string CaptionSheet::fileName(const std::string& language) {
    // Russian gets the plain name; any other code, such as "en", gives captions_en.png.
    return language == "ru" ? "captions.png" : "captions_" + language + ".png";
}

const CaptionSheet& CaptionSheet::forAssets(const std::string& assetsFolder,
                                            const std::string& language) {
    // The cache keeps each path's sheet for the whole run and is never emptied; references
    // returned earlier stay valid because map nodes do not move when others are inserted.
    static std::map<std::string, CaptionSheet> sheets;
    const std::string path = assetsFolder + "/" + fileName(language);
    auto it = sheets.find(path);
    if (it == sheets.end())
        it = sheets.emplace(path, fromFile(path)).first;
    return it->second;
}

QByteArray CaptionSheet::draw(const std::vector<std::pair<QString, QSize>>& captions) {
    const QFont font = captionFont();
    struct Drawn {
        QString caption;
        QSize button;
        QImage pixels;
        QRect area;
    };
    std::vector<Drawn> drawn;
    // Width starts at 1 and the height is raised to 1 below, so the sheet image is never
    // zero-sized even when no caption covers any pixel.
    int sheetWidth = 1, sheetHeight = 0;
    for (const auto& [caption, button] : captions) {
        // Drawn exactly as the button draws it live, onto a clear button of the same size.
        QImage pixels(button, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        {
            // The painter lives in its own block so its painting has ended before coveredArea
            // reads the pixels.
            QPainter p(&pixels);
            p.setFont(font);
            p.setPen(Qt::black);
            const CaptionLayout layout = layOutCaption(caption, button, font);
            p.drawStaticText(layout.at, layout.text);
        }
        const QRect area = coveredArea(pixels);
        // A caption with no covered pixels gets no line in the list, so find misses it and the
        // button draws it live.
        if (area.isEmpty())
            continue; // nothing to draw ahead
        sheetWidth = std::max(sheetWidth, area.width());
        sheetHeight += area.height();
        drawn.push_back({caption, button, pixels, area});
    }

    QImage sheet(sheetWidth, std::max(sheetHeight, 1), QImage::Format_Grayscale8);
    sheet.fill(0);
    QStringList index;
    int top = 0;
    for (const Drawn& d : drawn) {
        for (int y = 0; y < d.area.height(); ++y) {
            // Only the alpha of each cropped pixel is kept, one grey byte per pixel.
            const auto* from =
                reinterpret_cast<const QRgb*>(d.pixels.constScanLine(d.area.y() + y)) + d.area.x();
            uchar* to = sheet.scanLine(top + y);
            for (int x = 0; x < d.area.width(); ++x)
                to[x] = uchar(qAlpha(from[x]));
        }
        // Crops follow each other down the sheet: after one 10 px tall, the next has its source at
        // row 10. Its `at` is where the crop sat on the button.
        index << indexLine(d.caption, d.button, QRect(QPoint(0, top), d.area.size()),
                           d.area.topLeft());
        top += d.area.height();
    }
    sheet.setText(QString::fromLatin1(kIndexKey), index.join(QLatin1Char('\n')));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed PNG write returns an empty byte array.
    if (!writer.write(sheet))
        return {};
    return bytes;
}

std::vector<std::pair<QString, QSize>> CaptionSheet::captions() const {
    std::vector<std::pair<QString, QSize>> all;
    // Pairs come in the map's key order: by caption, then button width, then button height.
    for (const auto& [key, piece] : pieces_)
        all.emplace_back(key.first, QSize(key.second.first, key.second.second));
    return all;
}

std::optional<CaptionSheet::Piece> CaptionSheet::find(const QString& caption, QSize button) const {
    // Only an exact match of caption and button size is found.
    const auto it = pieces_.find({caption, {button.width(), button.height()}});
    if (it == pieces_.end())
        return std::nullopt;
    return it->second;
}

} // namespace ui
