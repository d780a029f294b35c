#pragma once
// The sunken edge of a text or picture box: dark along the top and left, light along the
// bottom and right, one pixel wide on the widget's outermost pixels.
class QPainter;
class QRect;

namespace ui {

void drawSunkenEdge(QPainter& p, const QRect& r);

} // namespace ui
