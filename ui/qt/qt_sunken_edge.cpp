/*
 * Draws a one-pixel sunken frame around a rectangle: grey lines along its top and left edges, then
 * white lines along its bottom and right edges.
 */
#include "ui/qt/qt_sunken_edge.h"

#include "ui/qt/qt_display_mode.h"

#include <QPainter>

namespace ui {

void drawSunkenEdge(QPainter& p, const QRect& r) {
    p.setPen(QColor(128, 128, 128));
    drawPixelLine(p, r.left(), r.top(), r.right(), r.top());
    drawPixelLine(p, r.left(), r.top(), r.left(), r.bottom());
    p.setPen(Qt::white);
    drawPixelLine(p, r.left(), r.bottom(), r.right(), r.bottom());
    drawPixelLine(p, r.right(), r.top(), r.right(), r.bottom());
}

} // namespace ui
