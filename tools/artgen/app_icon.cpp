// The desktop's icon set of the game: the window icon's drawing at every size the hicolor
// theme asks for, and the same drawing as SVG.
#include "app_icon.h"

#include "art_writer.h"
#include "cannon.h"
#include "svg_recorder.h"

#include <QImage>
#include <QPainter>

namespace {

// The window icon's drawing sits low in its box; a desktop's icon is centred.
void paintCentredIcon(QPainter& p) {
    p.translate(0, -3.5);
    paintGameIcon(p);
}

QImage iconAt(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 32.0, size / 32.0);
    paintCentredIcon(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void writeAppIcons(ArtWriter& out) {
    for (int size : {16, 22, 32, 48, 64, 128, 256})
        out.rgbaPng(QStringLiteral("drommel-%1.png").arg(size), iconAt(size), QSize(size, size));

    SvgRecorder svg(32);
    QPainter p(&svg);
    paintCentredIcon(p);
    p.end();
    if (svg.ok())
        out.file(QStringLiteral("drommel.svg"), svg.svg());
    else
        out.fail();
}
