/*
 * Keeps one display mode for the program (a scale choice, full screen or window, an optional
 * screen size) and calls applyDisplayMode on every registered window whenever it changes.
 * placement derives the scale from the game's fixed screen size and the real one. placeScaled
 * stores a widget's game-pixel rectangle and base font as dynamic properties, so placeAllScaled
 * can recompute geometry and font at any scale. The remaining helpers convert regions between game
 * and screen pixels and draw lines that stay whole under a scaled painter.
 */
#include "ui/qt/qt_display_mode.h"

#include "ui/qt/qt_form_window.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace ui {
namespace {

const char* const kScaleProperty = "drommelScale";
const char* const kGeometryProperty = "drommelGeometry";
const char* const kFontProperty = "drommelFont";
const char* const kPaintsScaledProperty = "drommelPaintsScaled";

PixelSize screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen, the game's own screen size is used, which gives scale 1 by itself.
    if (!s)
        return kGameScreen;
    // Where the platform scales by itself (a Wayland output's scale), its pixels are the
    // ones the game scales.
    return {s->size().width(), s->size().height()};
}

} // namespace

DisplayMode& DisplayMode::current() {
    static DisplayMode mode;
    return mode;
}

void DisplayMode::setChoice(ScaleChoice choice) {
    choice_ = choice;
    applyToAll();
}

void DisplayMode::setFullScreen(bool on) {
    fullScreen_ = on;
    applyToAll();
}

void DisplayMode::setScreenSize(std::optional<PixelSize> size) {
    screenSize_ = size;
    applyToAll();
}

Placement DisplayMode::placement() const {
    // A size set through setScreenSize takes precedence over the real screen.
    const PixelSize screen = screenSize_ ? *screenSize_ : screenSize();
    return fullScreen_ ? fullScreenPlacement(kGameScreen, screen)
                       : windowPlacement(kGameScreen, screen, desktopScale_, choice_);
}

int DisplayMode::scale() const {
    return placement().scale;
}

void DisplayMode::add(FormWidget* w) {
    windows_.push_back(w);
}

void DisplayMode::remove(FormWidget* w) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
}

void DisplayMode::applyToAll() {
    // Iterates over a copy, so add or remove calls made during the loop cannot invalidate it.
    const std::vector<FormWidget*> windows = windows_;
    for (FormWidget* w : windows)
        w->applyDisplayMode();
}

int drawScaleOf(const QWidget* w) {
    const QWidget* window = w ? w->window() : nullptr;
    // A window without the property reads as 0 and is drawn at scale 1.
    const int s = window ? window->property(kScaleProperty).toInt() : 0;
    return s > 0 ? s : 1;
}

namespace {

void placeOne(QWidget* w, const QRect& r, int scale, QPoint offset) {
    // Only the window's direct children are shifted by the offset; deeper widgets sit inside
    // parents that already carry it.
    const QPoint origin = w->parentWidget() && w->parentWidget()->isWindow() ? offset : QPoint();
    w->setGeometry(QRect(origin + r.topLeft() * scale, r.size() * scale));
    // A widget that paints itself scaled keeps its font and only gets new geometry.
    if (w->property(kPaintsScaledProperty).toBool())
        return;
    QFont font = w->property(kFontProperty).value<QFont>();
    // At scale 1 the base font is restored, and set only when it differs, which avoids needless
    // relayout.
    if (scale == 1) {
        if (w->font() != font)
            w->setFont(font);
        return;
    }
    // Scales whichever size the font was given in, points or pixels.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * scale);
    w->setFont(font);
}

} // namespace

void placeScaled(QWidget* w, const QRect& gameRect, bool paintsScaled) {
    w->setProperty(kGeometryProperty, gameRect);
    w->setProperty(kPaintsScaledProperty, paintsScaled);
    // The base font is taken from the widget now, so its font must be set before this call.
    if (!paintsScaled)
        w->setProperty(kFontProperty, w->font()); // set its font before placing it
    placeOne(w, gameRect, drawScaleOf(w), {});
}

void placeAllScaled(QWidget* window, int scale, QPoint offset) {
    window->setProperty(kScaleProperty, scale);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QVariant r = w->property(kGeometryProperty);
        if (r.isValid())
            placeOne(w, r.toRect(), scale, offset);
    }
}

QRegion scaledRegion(const QRegion& region, int scale, QPoint offset) {
    if (scale == 1 && offset.isNull())
        return region;
    QRegion out;
    for (const QRect& r : region)
        out += QRect(offset + r.topLeft() * scale, r.size() * scale);
    return out;
}

QRegion gameRegionOf(const QRegion& region, int scale, QPoint offset) {
    if (scale == 1 && offset.isNull())
        return region;
    // Floor division for negatives as well: with scale 2, down(-3) is -2, not -1.
    auto down = [scale](int v) { return v >= 0 ? v / scale : -((-v + scale - 1) / scale); };
    QRegion out;
    for (const QRect& r : region) {
        const QPoint from = r.topLeft() - offset;
        // With scale 2 and no offset, screen columns 3 to 4 map to from = 1 and to = down(5 + 1) −
        // 1 = 2, so every game pixel the rectangle touches is included.
        const QPoint to = r.bottomRight() + QPoint(1, 1) - offset;
        out += QRect(QPoint(down(from.x()), down(from.y())),
                     QPoint(down(to.x() + scale - 1) - 1, down(to.y() + scale - 1) - 1));
    }
    return out;
}

void drawPixelLine(QPainter& p, int x1, int y1, int x2, int y2) {
    // Unscaled or diagonal lines go through drawLine.
    if (!p.transform().isScaling() || (x1 != x2 && y1 != y2)) {
        p.drawLine(x1, y1, x2, y2);
        return;
    }
    const QRect r = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                          QPoint(std::max(x1, x2), std::max(y1, y2)));
    // The inclusive rectangle covers both end pixels, so a scaled one-pixel line fills whole
    // scale-sized blocks.
    p.fillRect(r, p.pen().color());
}

void drawPixelRect(QPainter& p, const QRect& r) {
    if (!p.transform().isScaling()) {
        p.drawRect(r);
        return;
    }
    // drawRect's outline runs from left to right + 1 and from top to bottom + 1.
    const int l = r.left(), t = r.top(), rr = r.right() + 1, b = r.bottom() + 1;
    drawPixelLine(p, l, t, rr, t);
    drawPixelLine(p, l, b, rr, b);
    drawPixelLine(p, l, t, l, b);
    drawPixelLine(p, rr, t, rr, b);
}

} // namespace ui
