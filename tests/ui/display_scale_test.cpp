// The scale the game is drawn at: a whole number from the desktop's scale, the player's pick
// and the screen, for a window and for the whole screen.
#include "ui/model/display_scale.h"

#include <gtest/gtest.h>

namespace {

using ui::PixelSize;
using ui::ScaleChoice;

// The game's picture at 1x, in pixels. Every window and full-screen size is a whole multiple of
// it: 2x gives 1588x1150 and 3x gives 2382x1725.
constexpr PixelSize kGame{794, 575};

// scale is the whole factor used; window is kGame times that factor. screenLeft and screenTop
// centre the window on the screen: on 2560x1600 at 1x, (2560-794)/2 = 883 and (1600-575)/2 = 512,
// the half pixel dropped.
struct WindowCase {
    PixelSize screen;
    double desktop;
    ScaleChoice choice;
    int scale;
    PixelSize window;
    int screenLeft, screenTop;
};

TEST(DisplayScale, WindowFollowsTheDesktopAndThePick) {
    const WindowCase cases[] = {
        // The desktop's own scale, a fraction rounded down, never above what fits.
        {{2560, 1600}, 1.0, ScaleChoice::Desktop, 1, {794, 575}, 883, 512},
        {{2560, 1600}, 2.0, ScaleChoice::Desktop, 2, {1588, 1150}, 486, 225},
        {{2560, 1600}, 1.25, ScaleChoice::Desktop, 1, {794, 575}, 883, 512},
        {{2560, 1600}, 1.5, ScaleChoice::Desktop, 1, {794, 575}, 883, 512},
        {{2560, 1600}, 1.999999, ScaleChoice::Desktop, 2, {1588, 1150}, 486, 225},
        {{2560, 1600}, 2.5, ScaleChoice::Desktop, 2, {1588, 1150}, 486, 225},
        {{3840, 2160}, 3.0, ScaleChoice::Desktop, 3, {2382, 1725}, 729, 217},
        {{2560, 1600}, 3.0, ScaleChoice::Desktop, 2, {1588, 1150}, 486, 225},
        {{800, 600}, 2.0, ScaleChoice::Desktop, 1, {794, 575}, 3, 12},
        {{1024, 768}, 0.5, ScaleChoice::Desktop, 1, {794, 575}, 115, 96},
        // The player's pick wins over the desktop, and is made smaller when it does not fit.
        {{2560, 1600}, 2.0, ScaleChoice::One, 1, {794, 575}, 883, 512},
        {{2560, 1600}, 1.0, ScaleChoice::Two, 2, {1588, 1150}, 486, 225},
        {{2560, 1600}, 1.0, ScaleChoice::Three, 2, {1588, 1150}, 486, 225},
        {{3840, 2160}, 1.0, ScaleChoice::Three, 3, {2382, 1725}, 729, 217},
        {{3840, 2160}, 1.0, ScaleChoice::Fit, 3, {2382, 1725}, 729, 217},
        {{1920, 1080}, 1.0, ScaleChoice::Fit, 1, {794, 575}, 563, 252},
        {{1920, 1200}, 1.0, ScaleChoice::Fit, 2, {1588, 1150}, 166, 25},
        // A screen smaller than the game still gets it at 1x.
        {{640, 480}, 2.0, ScaleChoice::Fit, 1, {794, 575}, -77, -47},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height << " at "
                                        << c.desktop << ", pick " << ui::choiceText(c.choice));
        const ui::Placement p = ui::windowPlacement(kGame, c.screen, c.desktop, c.choice);
        EXPECT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.window, c.window);
        // In a window the picture fills the window exactly, so its offset inside it is 0 in every
        // row.
        EXPECT_EQ(p.left, 0);
        EXPECT_EQ(p.top, 0);
        EXPECT_EQ(p.screenLeft, c.screenLeft);
        // These can be negative when the screen is smaller than the game: on 640x480, (640-794)/2
        // = -77 and (480-575)/2 = -47, the fraction dropped toward zero.
        EXPECT_EQ(p.screenTop, c.screenTop);
    }
}

// For full screen the window is the whole screen, and left and top place the scaled picture in its
// middle.
struct FullCase {
    PixelSize screen;
    int scale, left, top;
};

// The largest whole scale that fits both ways is used. On 1920x1080, 1080/575 is under 2, so 1x at
// ((1920-794)/2, (1080-575)/2) = (563, 252). A 1587-wide screen is one pixel short of 2x and so
// drops to 1x.
TEST(DisplayScale, FullScreenTakesTheLargestWholeScaleInTheMiddle) {
    const FullCase cases[] = {
        {{2560, 1600}, 2, 486, 225}, {{3840, 2160}, 3, 729, 217}, {{1920, 1080}, 1, 563, 252},
        {{1920, 1200}, 2, 166, 25},  {{800, 600}, 1, 3, 12},      {{1588, 1150}, 2, 0, 0},
        {{1587, 1150}, 1, 396, 287}, {{640, 480}, 1, 0, 0},
    };
    for (const FullCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        const ui::Placement p = ui::fullScreenPlacement(kGame, c.screen);
        EXPECT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.window, c.screen);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.top, c.top);
    }
}

TEST(DisplayScale, PicksRoundAndReadBackFromTheirText) {
    // The rows show the player cycling One, Two, Three, Fit and back to One. Desktop leads to One
    // but is never returned to.
    EXPECT_EQ(ui::nextChoice(ScaleChoice::Desktop), ScaleChoice::One);
    EXPECT_EQ(ui::nextChoice(ScaleChoice::One), ScaleChoice::Two);
    EXPECT_EQ(ui::nextChoice(ScaleChoice::Two), ScaleChoice::Three);
    EXPECT_EQ(ui::nextChoice(ScaleChoice::Three), ScaleChoice::Fit);
    EXPECT_EQ(ui::nextChoice(ScaleChoice::Fit), ScaleChoice::One);
    for (ScaleChoice c : {ScaleChoice::Desktop, ScaleChoice::One, ScaleChoice::Two,
                          ScaleChoice::Three, ScaleChoice::Fit})
        EXPECT_EQ(ui::choiceFromText(ui::choiceText(c)), c);
    // Only the exact texts that choiceText produces are read back. Other case, surrounding spaces,
    // unknown numbers and fractions all give no choice.
    for (const char* junk : {"", "4", "2x", "FIT", " 1", "1.5"})
        EXPECT_EQ(ui::choiceFromText(junk), std::nullopt) << junk;
}

} // namespace
