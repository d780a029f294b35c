// Menu backdrops: a calm grey panel with a red headline. Buttons and text sit
// between y 200 and 520, so that band stays plain field grey.
#include "art_writer.h"
#include "cannon.h"
#include "drawing.h"
#include "fonts.h"
#include "pictures.h"
#include "quantise.h"
#include "translations.h"

#include "ui/model/texts.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The one 16-colour palette of all backdrops: greys for the panel, a red ramp
// for the headline, and a few colours for the title screen's cannons.
const QList<QRgb> kPalette{
    qRgb(0, 0, 0),       qRgb(64, 64, 64),    qRgb(128, 128, 128), qRgb(160, 160, 160),
    qRgb(192, 192, 192), qRgb(224, 224, 224), qRgb(255, 255, 255), qRgb(80, 0, 0),
    qRgb(140, 0, 0),     qRgb(200, 16, 16),   qRgb(240, 64, 40),   qRgb(255, 150, 110),
    qRgb(48, 104, 40),   qRgb(110, 176, 90),  qRgb(128, 80, 40),   qRgb(248, 208, 80),
};

const QColor kField(192, 192, 192);
const QColor kLight(255, 255, 255);
const QColor kPale(224, 224, 224);
const QColor kMid(128, 128, 128);
const QColor kDark(64, 64, 64);

// Raised outer bevel and an engraved inner frame, like a classic dialog panel.
void paintPanel(QPainter& p) {
    p.fillRect(0, 0, kWidth, kHeight, kField);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 3; ++i) {
        const int r = kWidth - 1 - i, b = kHeight - 1 - i;
        p.setPen(i == 0 ? kPale : kLight);
        p.drawLine(i, i, r, i);
        p.drawLine(i, i, i, b);
        p.setPen(i == 0 ? kDark : kMid);
        p.drawLine(i, b, r, b);
        p.drawLine(r, i, r, b);
    }
    const QRect groove(12, 12, kWidth - 25, kHeight - 25);
    p.setPen(kMid);
    p.drawRect(groove);
    p.setPen(kLight);
    p.drawRect(groove.translated(1, 1));
}

// Engraved rule closing the headline band, with a small diamond in the middle.
void paintRule(QPainter& p, int y) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kMid);
    p.drawLine(40, y, kWidth - 41, y);
    p.setPen(kLight);
    p.drawLine(40, y + 1, kWidth - 41, y + 1);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath diamond;
    const double cx = kWidth / 2.0, cy = y + 1;
    diamond.moveTo(cx, cy - 6);
    diamond.lineTo(cx + 10, cy);
    diamond.lineTo(cx, cy + 6);
    diamond.lineTo(cx - 10, cy);
    diamond.closeSubpath();
    p.fillPath(diamond, kField);
    p.setPen(QPen(QColor(140, 0, 0), 1.5));
    p.setBrush(QColor(200, 16, 16));
    p.drawPath(diamond);
}

struct HeadlineStyle {
    double outline; // width of the dark red rim
    double shadow;  // drop shadow offset
    QColor fillTop;
    QColor fillBottom;
};

const HeadlineStyle kBigRed{6.0, 6.0, QColor(255, 96, 64), QColor(150, 0, 0)};
const HeadlineStyle kRed{4.0, 4.0, QColor(250, 80, 56), QColor(150, 0, 0)};
const HeadlineStyle kDarkRed{3.0, 3.0, QColor(210, 30, 20), QColor(110, 0, 0)};

// Headline text centred on x = 400 with its baseline at y.
void paintHeadline(QPainter& p, const QString& text, const QFont& font, double baseline,
                   const HeadlineStyle& style) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    path.translate(kWidth / 2.0 - box.center().x(), baseline);
    const QRectF placed = path.boundingRect();

    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPathStroker rim;
    rim.setWidth(style.outline);
    rim.setJoinStyle(Qt::RoundJoin);
    const QPainterPath outlined = rim.createStroke(path).united(path);

    p.fillPath(outlined.translated(style.shadow, style.shadow), kMid);
    p.fillPath(outlined, QColor(80, 0, 0));
    QLinearGradient fill(placed.topLeft(), placed.bottomLeft());
    fill.setColorAt(0.0, style.fillTop);
    fill.setColorAt(0.55, QColor(205, 20, 14));
    fill.setColorAt(1.0, style.fillBottom);
    p.fillPath(path, fill);
    // A thin gleam along the upper edges of the letters.
    p.save();
    p.setClipPath(path);
    p.fillPath(path.subtracted(path.translated(0, style.outline * 0.45)),
               QColor(255, 170, 140, 200));
    p.restore();
}

void paintSubtitle(QPainter& p, const QString& text, int pixelSize, double baseline) {
    QFont font = subtitleFont(pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, pixelSize * 0.18);
    QPainterPath path;
    path.addText(0, 0, font, text);
    path.translate(kWidth / 2.0 - path.boundingRect().center().x(), baseline);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(path.translated(1, 1), kLight);
    p.fillPath(path, kDark);
}

// Two cannons facing each other across the title, with a flash at the muzzle.
void paintDuel(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const CannonLook green{QColor(90, 160, 76), QColor(128, 80, 40)};
    const CannonLook red{QColor(200, 40, 30), QColor(128, 80, 40)};
    p.save();
    p.translate(22, 46);
    p.scale(3.0, 3.0);
    paintCannon(p, green);
    p.restore();
    p.save();
    p.translate(kWidth - 22, 46);
    p.scale(-3.0, 3.0);
    paintCannon(p, red);
    p.restore();
}

QImage finish(const QImage& painted) {
    return toIndexed(straightAlpha(painted), kPalette, Dither::Diffuse);
}

QImage canvas() {
    return QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
}

// The words on the backdrops, Russian as the game has them.
const char* const kName = QT_TRANSLATE_NOOP("Drommel", "Дроммели");
const char* const kSubtitle = QT_TRANSLATE_NOOP("Drommel", "ДУЭЛЬ ДВУХ ПУШЕК");
const char* const kAbout = QT_TRANSLATE_NOOP("Drommel", "Об игре");
const char* const kMode = QT_TRANSLATE_NOOP("Drommel", "Выбор режима");
const char* const kLevel = QT_TRANSLATE_NOOP("Drommel", "Выбор уровня");
const char* const kOptions = QT_TRANSLATE_NOOP("Drommel", "Настройки");
const char* const kNetwork = QT_TRANSLATE_NOOP("Drommel", "Игра по сети");

// The words in a translation's language, or as they are without one.
QString say(const Translation* t, const char* russian) {
    return t ? t->text(russian) : QString::fromUtf8(russian);
}

QImage startBackdrop(const Translation* t) {
    QImage image = canvas();
    QPainter p(&image);
    paintPanel(p);
    paintDuel(p);
    paintHeadline(p, say(t, kName), titleFont(108), 132, kBigRed);
    paintSubtitle(p, say(t, kSubtitle), 20, 180);
    paintRule(p, 192);
    p.end();
    return finish(image);
}

QImage aboutBackdrop(const Translation* t) {
    QImage image = canvas();
    QPainter p(&image);
    paintPanel(p);
    paintHeadline(p, say(t, kName), titleFont(68), 98, kRed);
    paintHeadline(p, say(t, kAbout), titleFont(46), 164, kDarkRed);
    paintRule(p, 192);
    p.end();
    return finish(image);
}

QImage titledBackdrop(const QString& headline) {
    QImage image = canvas();
    QPainter p(&image);
    paintPanel(p);
    paintHeadline(p, headline, titleFont(72), 132, kRed);
    paintRule(p, 192);
    p.end();
    return finish(image);
}

} // namespace

namespace {

// Every backdrop in one language (Russian without a translation).
void writeBackdropsIn(ArtWriter& out, const Translation* t) {
    const QSize size(kWidth, kHeight);
    auto name = [t](const char* russianName) {
        const QString file = QString::fromLatin1(russianName);
        return t ? t->fileName(file) : file;
    };
    out.bmp4(name("backdrop_start.bmp"), startBackdrop(t), size);
    out.bmp4(name("backdrop_about.bmp"), aboutBackdrop(t), size);
    out.bmp4(name("backdrop_mode.bmp"), titledBackdrop(say(t, kMode)), size);
    out.bmp4(name("backdrop_level.bmp"), titledBackdrop(say(t, kLevel)), size);
    out.bmp4(name("backdrop_options.bmp"), titledBackdrop(say(t, kOptions)), size);
    out.bmp4(name("backdrop_network.bmp"), titledBackdrop(say(t, kNetwork)), size);
}

} // namespace

void writeBackdrops(ArtWriter& out, const std::vector<Translation>& translations) {
    writeBackdropsIn(out, nullptr);
    for (const Translation& t : translations)
        writeBackdropsIn(out, &t);
}
