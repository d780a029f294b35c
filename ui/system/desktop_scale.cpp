/*
 * Works out the desktop's scale before Qt starts. The dots per inch come from QT_FONT_DPI, or else
 * from the Xft.dpi line of the X server's resource string, and Qt's factor comes from
 * QT_SCALE_FACTOR; desktopScaleOf combines them. takeDesktopScale then rewrites the environment so
 * that Qt does no scaling of its own and sizes its fonts for one game pixel, so it must run before
 * the application object reads these variables.
 */
#include "ui/system/desktop_scale.h"

#include "ui/model/display_scale.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ui {

double xftDpiFrom(std::string_view resources) {
    // One resource a line, "name:<blanks>value"; the last Xft.dpi wins, as with Xrm.
    double dpi = 0;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        // The last line needs no newline: npos ends the loop after it.
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        constexpr std::string_view name = "Xft.dpi:";
        // Only a line that starts with exactly this name counts; a leading blank or other letter
        // case skips it.
        if (line.substr(0, name.size()) != name)
            continue;
        line.remove_prefix(name.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        double v = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), v);
        // Text that does not parse, or gives zero, a negative value or infinity, keeps the earlier
        // value. from_chars stops at trailing text, so "96 extra" gives 96.
        if (ec == std::errc() && v > 0 && std::isfinite(v))
            dpi = v;
    }
    return dpi;
}

DesktopScale desktopScaleOf(double dpi, double qtScaleFactor) {
    // NaN fails the comparison, so it falls back to 96 as well.
    if (!(dpi > 0) || !std::isfinite(dpi))
        dpi = 96;
    if (!(qtScaleFactor > 0) || !std::isfinite(qtScaleFactor))
        qtScaleFactor = 1;
    DesktopScale d;
    // For example, 144 dpi with a factor of 1 gives a scale of 1.5.
    d.scale = dpi / 96 * qtScaleFactor;
    // 192 dpi is 96 for each game pixel at 2x; 120 stays 120 at 1x (large fonts).
    d.gamePixelDpi = dpi / wholeScale(dpi / 96);
    return d;
}

namespace {

double xServerDpi() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return 0;
    // A connection of its own, closed at once: one round trip for the root window's resources.
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    double dpi = 0;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Steps to the screen the display name chose; with too few screens rem ends at 0 and no
        // dpi is read.
        for (int i = 0; i < screenNumber && screen.rem; ++i)
            xcb_screen_next(&screen);
        if (screen.rem) {
            const xcb_get_property_cookie_t cookie =
                xcb_get_property(connection, 0, screen.data->root, XCB_ATOM_RESOURCE_MANAGER,
                                 XCB_ATOM_STRING, 0, 16384); // in 32-bit units: 64 KB
            if (xcb_get_property_reply_t* reply =
                    xcb_get_property_reply(connection, cookie, nullptr)) {
                const auto* text = static_cast<const char*>(xcb_get_property_value(reply));
                dpi = xftDpiFrom(
                    std::string_view(text, std::size_t(xcb_get_property_value_length(reply))));
                std::free(reply);
            }
        }
    }
    xcb_disconnect(connection);
    return dpi;
}

} // namespace

DesktopScale takeDesktopScale() {
    // An unset or unparsable QT_FONT_DPI reads as 0 and falls through to the X server.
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
