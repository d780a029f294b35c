#pragma once
// The scale the desktop asks for, taken before the application object is made. The game draws
// itself at whole-number scales of its own (ui/model/display_scale.h), so Qt's scaling is
// turned off here and Qt's fonts are set to the dots per inch of one game pixel.
#include <string_view>

namespace ui {

// The dots per inch the X resources give as Xft.dpi, 0 when they give none.
double xftDpiFrom(std::string_view resources);

struct DesktopScale {
    double scale = 1;         // the desktop's own, perhaps fractional
    double gamePixelDpi = 96; // dots per inch of one game pixel at the whole scale below it
};
// From the desktop's dots per inch and Qt's scale factor of the environment (QT_SCALE_FACTOR).
DesktopScale desktopScaleOf(double dpi, double qtScaleFactor);

// Reads QT_FONT_DPI, else the X server's Xft.dpi, and QT_SCALE_FACTOR; then turns Qt's own
// scaling off and gives Qt the game pixel's dots per inch. Call before the application object.
DesktopScale takeDesktopScale();

} // namespace ui
