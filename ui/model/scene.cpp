/*
 * Screen objects join their scene's list when constructed and leave it when destroyed, so the list
 * holds only live objects in creation order. Each setter skips an unchanged value and otherwise
 * goes through change(), which repaints the old and new bounds through the scene's view, if there
 * is one.
 */
#include "ui/model/scene.h"

#include <algorithm>

namespace ui {

SceneObject::SceneObject(Scene& scene) : scene_(scene) {
    scene_.objects_.push_back(this);
}

SceneObject::~SceneObject() {
    auto& list = scene_.objects_;
    // Erase-remove drops this object's entry, so the scene's list no longer refers to it.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SceneObject::setVisible(bool on) {
    if (on != visible_)
        change([&] { visible_ = on; });
}

void SceneObject::invalidate(const TwipRect& r) {
    scene_.invalidate(r);
}

Sprite::Sprite(Scene& scene, TwipRect rect, Picture picture, bool visible, bool stretch)
    : SceneObject(scene), rect_(rect), picture_(std::move(picture)), stretch_(stretch) {
    // Set directly rather than through setVisible(), so construction repaints nothing.
    visible_ = visible;
}

void Sprite::setLeft(double v) {
    if (v != rect_.left)
        change([&] { rect_.left = v; });
}

void Sprite::setTop(double v) {
    if (v != rect_.top)
        change([&] { rect_.top = v; });
}

void Sprite::setPicture(const Picture& p) {
    if (p == picture_)
        return; // the same picture: nothing to repaint, and the size follows the picture anyway
    change([&] {
        picture_ = p;
        // A none picture keeps the old size; otherwise a 32-pixel-wide picture makes the sprite 32
        // * kTwipsPerPixel twips wide, and change() repaints both the old and the new rectangle.
        if (!stretch_ && !p.isNone()) {
            rect_.width = p.widthPx() * kTwipsPerPixel;
            rect_.height = p.heightPx() * kTwipsPerPixel;
        }
    });
}

Label::Label(Scene& scene, TwipRect rect, std::string caption, Font font, Colour colour,
             Align align)
    : SceneObject(scene), rect_(rect), caption_(std::move(caption)), font_(std::move(font)),
      colour_(colour), align_(align) {}

void Label::setCaption(const std::string& text) {
    if (text != caption_)
        change([&] { caption_ = text; });
}

Line::Line(Scene& scene, double x1, double y1, double x2, double y2, Colour colour, bool visible)
    : SceneObject(scene), x1_(x1), y1_(y1), x2_(x2), y2_(y2), colour_(colour) {
    visible_ = visible;
}

void Line::setY1(double v) {
    if (v != y1_)
        change([&] { y1_ = v; });
}

void Line::setY2(double v) {
    if (v != y2_)
        change([&] { y2_ = v; });
}

void Line::setColour(Colour c) {
    if (!(c == colour_))
        change([&] { colour_ = c; });
}

TwipRect Line::bounds() const {
    // A horizontal line from (40, 200) to (100, 200) gets its left one pixel before 40, a width of
    // 60 plus two pixels and a height of two pixels, so its bounds are never empty.
    const double l = std::min(x1_, x2_), t = std::min(y1_, y2_);
    // One pixel of margin on each side so the line's own pixels are always covered.
    return {l - kTwipsPerPixel, t - kTwipsPerPixel, std::max(x1_, x2_) - l + 2 * kTwipsPerPixel,
            std::max(y1_, y2_) - t + 2 * kTwipsPerPixel};
}

} // namespace ui
