#pragma once
// The round buttons' captions, drawn ahead of time into one sheet (assets/captions.png) by the
// picture generator. Drawing text at all makes Qt read the whole font configuration first,
// which takes longer than everything else on the first screen together; with the sheet the
// menu appears without it, and the fonts are read in the background afterwards.
//
// A caption is drawn the same way live and into the sheet (captionFont, layOutCaption), so a
// button shows the same pixels either way; one the sheet lacks is simply drawn live.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStaticText>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// "MS Sans Serif" 8.25 pt bold, through the font substitutions (ui/system/fonts.h). Asks the font
// database, so it reads the font configuration when that has not been read yet.
QFont captionFont();

// A caption laid out on a button of the given size: one line centred in the caption band,
// overflowing it evenly when too long. Drawn with drawStaticText(at, text) in black.
struct CaptionLayout {
    QStaticText text;
    QPointF at;
};
CaptionLayout layOutCaption(const QString& caption, QSize button, const QFont& font);

class CaptionSheet {
public:
    // One caption in the sheet: where its pixels are, and where they go on the button.
    struct Piece {
        QRect source; // in image()
        QPoint at;    // top left on the button
    };

    CaptionSheet() = default; // no captions: every one is drawn live

    // Reads a sheet file. A missing one gives an empty sheet; so does a damaged one, with a
    // line on standard error saying why.
    static CaptionSheet fromFile(const std::string& path);
    // Decodes the bytes of a sheet file; `problem` says why nothing was read, when so.
    static CaptionSheet fromBytes(const std::string& bytes, std::string* problem = nullptr);
    // The sheet of a program folder's assets for a language, read once per run and shared:
    // captions.png holds the Russian captions, captions_<code>.png those of a translation.
    static const CaptionSheet& forAssets(const std::string& assetsFolder,
                                         const std::string& language = "ru");
    // The sheet's file name for a language.
    static std::string fileName(const std::string& language);

    // Draws every (caption, button size) pair as a sheet file's bytes: for the generator.
    static QByteArray draw(const std::vector<std::pair<QString, QSize>>& captions);

    bool isEmpty() const { return pieces_.empty(); }
    std::size_t size() const { return pieces_.size(); }
    // Every caption the sheet holds, with the button size it was drawn for.
    std::vector<std::pair<QString, QSize>> captions() const;
    // The caption drawn ahead for a button of this size, if the sheet has it.
    std::optional<Piece> find(const QString& caption, QSize button) const;
    // Black, with the caption's coverage as alpha (premultiplied), ready to paint.
    const QImage& image() const { return image_; }

private:
    QImage image_;
    std::map<std::pair<QString, std::pair<int, int>>, Piece> pieces_;
};

} // namespace ui
