/*
 * Builds rounded-rectangle window regions one pixel row at a time.
 */
#include "ui/qt/qt_region.h"

#include <algorithm>
#include <cmath>

namespace ui {

QRegion roundRectRegion(int left, int top, int right, int bottom, int cornerW, int cornerH) {
    if (right <= left || bottom <= top)
        return QRegion();
    const int w = right - left, h = bottom - top;
    const double rx = std::min(cornerW, w) / 2.0, ry = std::min(cornerH, h) / 2.0;
    // Corners narrower than two pixels leave the plain box.
    if (rx < 1 || ry < 1)
        return QRegion(left, top, w, h);
    // One strip per row: inside the corner bands each row is cut back to the ellipse.
    QRegion region;
    // dy is how deep a row's centre lies in a corner band. Example: a 20x20 box with corners of 10
    // has rx=ry=5; row 0 has dy 4.5, t 0.9, inset round(5-5*0.436)=3.
    for (int y = 0; y < h; ++y) {
        const double centreY = y + 0.5;
        double dy = 0;
        if (centreY < ry)
            dy = ry - centreY;
        else if (centreY > h - ry)
            dy = centreY - (h - ry);
        int inset = 0;
        if (dy > 0) {
            const double t = std::min(1.0, dy / ry);
            inset = int(std::lround(rx - rx * std::sqrt(1 - t * t)));
        }
        if (w - 2 * inset > 0)
            region += QRect(left + inset, top + y, w - 2 * inset, 1);
    }
    return region;
}

} // namespace ui
