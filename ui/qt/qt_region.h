#pragma once
// Window shapes as Qt regions, in pixels.
#include <QRegion>

namespace ui {

// CreateRoundRectRgn: the box from (left, top) to (right, bottom), right and bottom outside,
// each corner rounded by a quarter of a cornerW x cornerH ellipse.
QRegion roundRectRegion(int left, int top, int right, int bottom, int cornerW, int cornerH);

} // namespace ui
