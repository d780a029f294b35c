#include "ui/system/desktop_scale.h"

#include "ui/model/display_scale.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <X11/Xlib.h>

#include <charconv>
#include <cmath>
#include <string>

namespace ui {

double xftDpiFrom(std::string_view resources) {
    // One resource a line, "name:<blanks>value"; the last Xft.dpi wins, as with Xrm.
    double dpi = 0;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        constexpr std::string_view name = "Xft.dpi:";
        if (line.substr(0, name.size()) != name)
            continue;
        line.remove_prefix(name.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        double v = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), v);
        if (ec == std::errc() && v > 0 && std::isfinite(v))
            dpi = v;
    }
    return dpi;
}

DesktopScale desktopScaleOf(double dpi, double qtScaleFactor) {
    if (!(dpi > 0) || !std::isfinite(dpi))
        dpi = 96;
    if (!(qtScaleFactor > 0) || !std::isfinite(qtScaleFactor))
        qtScaleFactor = 1;
    DesktopScale d;
    d.scale = dpi / 96 * qtScaleFactor;
    // 192 dpi is 96 for each game pixel at 2x; 120 stays 120 at 1x (large fonts).
    d.gamePixelDpi = dpi / wholeScale(dpi / 96);
    return d;
}

namespace {

double xServerDpi() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return 0;
    // Xlib reads the resources when it connects; the connection is closed at once.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    const char* resources = XResourceManagerString(display);
    const double dpi = resources ? xftDpiFrom(resources) : 0;
    XCloseDisplay(display);
    return dpi;
}

} // namespace

DesktopScale takeDesktopScale() {
    double dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    if (dpi <= 0)
        dpi = xServerDpi();
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    const DesktopScale d = desktopScaleOf(dpi, ok ? factor : 1);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_FONT_DPI", QByteArray::number(qRound(d.gamePixelDpi)));
    return d;
}

} // namespace ui
