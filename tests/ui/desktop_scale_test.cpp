// The desktop's scale as the X resources and Qt's environment give it, and the dots per inch
// one game pixel then has: the start-up's large-font check is made on those.
#include "ui/system/desktop_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopScale, ReadsXftDpiFromTheResources) {
    const struct {
        const char* resources;
        double dpi;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.dpi:\t192", 192},
        {"Xft.antialias:\t1\nXft.dpi:  120\nXft.hinting:\t1\n", 120},
        {"Xft.dpi:\t96\nXft.dpi:\t144\n", 144}, // the last one counts
        {"Xft.dpi:\t120.5\n", 120.5},
        {"*Xft.dpi:\t192\n", 0}, // another name
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t-96\n", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::xftDpiFrom(c.resources), c.dpi) << c.resources;
}

TEST(DesktopScale, GamePixelDpiIsTheDesktopsAtTheWholeScaleBelowIt) {
    const struct {
        double dpi, qtFactor, scale, gamePixelDpi;
    } cases[] = {
        {96, 1, 1, 96},       {192, 1, 2, 96},    {288, 1, 3, 96},        {120, 1, 1.25, 120},
        {144, 1, 1.5, 144},   {240, 1, 2.5, 120}, {97, 1, 97.0 / 96, 97}, {96, 2, 2, 96},
        {96, 1.25, 1.25, 96}, {0, 1, 1, 96}, // none given: 96
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, factor " << c.qtFactor);
        const ui::DesktopScale d = ui::desktopScaleOf(c.dpi, c.qtFactor);
        EXPECT_DOUBLE_EQ(d.scale, c.scale);
        EXPECT_DOUBLE_EQ(d.gamePixelDpi, c.gamePixelDpi);
    }
}

} // namespace
