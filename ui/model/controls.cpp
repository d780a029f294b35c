/*
 * A control adds itself to its owner's list when built and takes itself out when destroyed. This
 * keeps Controls::all listing the live controls in the order they were made. Each setter stores
 * its value and then calls changed(), which refreshes the attached view, if there is one.
 */
#include "ui/model/controls.h"

#include <algorithm>

namespace ui {

Control::Control(Controls& owner, std::string name, TwipRect rect)
    : owner_(owner), name_(std::move(name)), rect_(rect) {
    owner_.controls_.push_back(this);
}

Control::~Control() {
    auto& list = owner_.controls_;
    // Removal goes by identity, not position, so controls may be destroyed in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

RoundButton::RoundButton(Controls& owner, std::string name, TwipRect rect, std::string caption,
                         std::int32_t pressed)
    : Control(owner, std::move(name), rect), caption_(std::move(caption)), pressed_(pressed) {}

void RoundButton::setCaption(const std::string& text) {
    caption_ = text;
    changed();
}

// Any value is stored as given; the header gives meanings only for 0, 1 and 2.
void RoundButton::setPressed(std::int32_t state) {
    pressed_ = state;
    changed();
}

PushButton::PushButton(Controls& owner, std::string name, TwipRect rect, std::string caption)
    : Control(owner, std::move(name), rect), caption_(std::move(caption)) {}

PictureBox::PictureBox(Controls& owner, std::string name, TwipRect rect)
    : Control(owner, std::move(name), rect) {}

void PictureBox::setPicture(const Picture& p) {
    picture_ = p;
    changed();
}

TextBox::TextBox(Controls& owner, std::string name, TwipRect rect, std::string text, Font font,
                 Colour back)
    : Control(owner, std::move(name), rect), text_(std::move(text)), font_(std::move(font)),
      back_(back) {}

} // namespace ui
