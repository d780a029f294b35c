#pragma once
// The scale and place every game window is drawn at now, and the widgets' part in it. A window
// paints its form through a whole-number scale and places its controls' widgets at their
// geometry times that scale; Qt's own scaling stays off (ui/system/desktop_scale.h).
#include "ui/model/display_scale.h"

#include <QPoint>
#include <QRect>
#include <QRegion>

#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace ui {

class FormWidget;

// Every game screen's client area.
inline constexpr PixelSize kGameScreen{794, 575};

class DisplayMode {
public:
    static DisplayMode& current();

    void setDesktopScale(double scale) { desktopScale_ = scale; }
    double desktopScale() const { return desktopScale_; }
    ScaleChoice choice() const { return choice_; }
    void setChoice(ScaleChoice choice);
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    // The scale of every window now: the game screens' window, or the whole screen's.
    int scale() const;
    // Where the game sits in a screen's window now (the whole screen, or a window of its own).
    Placement placement() const;

    // A screen of this size instead of the primary screen's (an offscreen one has none).
    void setScreenSize(std::optional<PixelSize> size);

    void add(FormWidget* w);
    void remove(FormWidget* w);

private:
    void applyToAll();

    double desktopScale_ = 1;
    ScaleChoice choice_ = ScaleChoice::Desktop;
    bool fullScreen_ = false;
    std::optional<PixelSize> screenSize_;
    std::vector<FormWidget*> windows_;
};

// The whole scale the window holding `w` is drawn at (1 outside a game window).
int drawScaleOf(const QWidget* w);
// Places a control's widget at its geometry in game pixels, times its window's scale. A widget
// that paints itself through the scale says so; the others (Qt's own) get their font scaled.
void placeScaled(QWidget* w, const QRect& gameRect, bool paintsScaled);
// Places again every widget under `window` placed by placeScaled, for a new scale and offset.
void placeAllScaled(QWidget* window, int scale, QPoint offset);
// A region in game pixels as the scaled window has it.
QRegion scaledRegion(const QRegion& region, int scale, QPoint offset = {});

// The game pixels a region of the scaled window touches.
QRegion gameRegionOf(const QRegion& region, int scale, QPoint offset = {});

// One-pixel lines and rectangle outlines (as QPainter::drawLine and drawRect draw them with a
// one-pixel pen) that stay bands of whole squares under a scaled painter.
void drawPixelLine(QPainter& p, int x1, int y1, int x2, int y2);
void drawPixelRect(QPainter& p, const QRect& r);

} // namespace ui
