#include "app_icon.h"

#include "svg_recorder.h"
#include "tools/artgen/cannon.h"
#include "tools/artgen/drawing.h"

#include <QPainter>

namespace {

// The window icon's drawing sits low in its box; a desktop's icon is centred.
void paintCentredIcon(QPainter& p) {
    p.translate(0, -3.5);
    paintGameIcon(p);
}

} // namespace

QImage iconAt(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 32.0, size / 32.0);
    paintCentredIcon(p);
    p.end();
    return straightAlpha(image);
}

QByteArray iconSvg() {
    SvgRecorder svg(32);
    QPainter p(&svg);
    paintCentredIcon(p);
    p.end();
    return svg.ok() ? svg.svg() : QByteArray();
}
