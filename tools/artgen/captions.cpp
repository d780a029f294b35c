// captions.png: every round button's caption, drawn ahead so that the first screen needs no
// font (ui/qt/caption_art.h). A caption missing here is still drawn, live; the test
// "EveryRoundButtonCaptionIsDrawnAhead" names any the screens have and this list lacks.
#include "art_writer.h"
#include "pictures.h"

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
    // battle
    {"Exit", 1215, 495},
};

} // namespace

void writeCaptions(ArtWriter& out) {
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
    std::vector<std::pair<QString, QSize>> captions;
    for (const ButtonCaption& c : kCaptions)
        captions.emplace_back(
            QString::fromUtf8(c.caption),
            QSize(ui::twipsToPixels(c.widthTwips), ui::twipsToPixels(c.heightTwips)));
    const QByteArray sheet = ui::CaptionSheet::draw(captions);
    if (sheet.isEmpty()) {
        std::fprintf(stderr, "artgen: cannot encode captions.png\n");
        out.fail();
        return;
    }
    out.bytes(QStringLiteral("captions.png"), sheet);
}
