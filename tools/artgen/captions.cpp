// captions.png: every round button's caption, drawn ahead so that the first screen needs no
// font (ui/qt/caption_art.h); captions_<code>.png: the same captions in each translation's
// language, as the translation (translations/drommel_<code>.qm) gives them. A caption missing
// here is still drawn, live; the test "EveryRoundButtonCaptionIsDrawnAhead" names any the
// screens have and this list lacks.
#include "art_writer.h"
#include "pictures.h"
#include "translations.h"

#include "ui/model/geometry.h"
#include "ui/qt/caption_art.h"
#include "ui/system/fonts.h"

#include <QFontInfo>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct ButtonCaption {
    const char* caption;            // UTF-8, as the screen gives it
    double widthTwips, heightTwips; // the button's size on its screen
};

constexpr ButtonCaption kCaptions[] = {
    // main menu
    {"Play Game", 1575, 615},
    {"MultPlay", 1575, 615},
    {"Options", 1575, 615},
    {"About", 1575, 615},
    {"Help", 1575, 615},
    {"Exit", 1575, 615},
    // about screen, mode screens, level screen
    {"Back", 1335, 615},
    {"SinglePlayer", 1695, 735},
    {"DoublePlayer", 1695, 735},
    {"BlindPlayer", 1695, 735},
    {"Back", 1695, 615},
    {"Doubleplay", 1695, 615},
    {"Back", 1215, 495},
    {"Ламер", 1455, 495},
    {"Юзер", 1455, 495},
    {"Профи", 1455, 495},
    {"Back", 1575, 615},
    // options: the settings frame, the page tabs, the buttons ("Отмена" reads "Закрыть" once
    // the settings are applied)
    {"Звук", 1215, 495},
    {"Звезды", 1215, 495},
    {"Бонусы", 1215, 495},
    {"Игра", 1095, 375},
    {"Кнопки", 1095, 375},
    {"OK", 1575, 615},
    {"Применить", 1575, 615},
    {"Отмена", 1575, 615},
    {"Закрыть", 1575, 615},
    // network screen
    {"Создать игру", 2295, 615},
    {"Подключиться", 2295, 615},
    // battle
    {"Exit", 1215, 495},
};

// One sheet: every caption in one language (Russian without a translation).
bool writeSheet(ArtWriter& out, const QString& name, const Translation* translation) {
    std::vector<std::pair<QString, QSize>> captions;
    for (const ButtonCaption& c : kCaptions)
        captions.emplace_back(
            translation ? translation->text(c.caption) : QString::fromUtf8(c.caption),
            QSize(ui::twipsToPixels(c.widthTwips), ui::twipsToPixels(c.heightTwips)));
    const QByteArray sheet = ui::CaptionSheet::draw(captions);
    if (sheet.isEmpty()) {
        std::fprintf(stderr, "artgen: cannot encode %s\n", qPrintable(name));
        return false;
    }
    out.bytes(name, sheet);
    return true;
}

} // namespace

void writeCaptions(ArtWriter& out, const std::vector<Translation>& translations) {
    ui::installFontSubstitutes();
    // The game draws with whichever substitute the player has; the sheet is drawn with the
    // first, so a machine without it would quietly make another sheet.
    const QString family = QFontInfo(ui::captionFont()).family();
    if (family != QStringLiteral("DejaVu Sans")) {
        std::fprintf(stderr, "artgen: the captions' font is \"%s\", not DejaVu Sans\n",
                     qPrintable(family));
        out.fail();
        return;
    }
    if (!writeSheet(out, QStringLiteral("captions.png"), nullptr))
        out.fail();
    for (const Translation& t : translations)
        if (!writeSheet(out, t.fileName(QStringLiteral("captions.png")), &t))
            out.fail();
}
