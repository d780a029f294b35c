/*
 * Builds the panel-family controls by handing owner, name and rectangle to Control and keeping
 * their own colours, texts and pictures. The two setters store the new value, then call the base's
 * changed().
 */
#include "ui/model/panel.h"

namespace ui {

Panel::Panel(Controls& owner, std::string name, TwipRect rect, Colour back, bool border,
             bool visible)
    : Control(owner, std::move(name), rect), back_(back), border_(border), visible_(visible) {}

// Stored and reported even when the value is unchanged; hiding covers everything the panel holds.
void Panel::setVisible(bool on) {
    visible_ = on;
    changed();
}

// Moving the picture keeps the caller's shared image rather than decoding another.
PictureButton::PictureButton(Controls& owner, std::string name, TwipRect rect, Picture picture)
    : Control(owner, std::move(name), rect), picture_(std::move(picture)) {}

FieldBox::FieldBox(Controls& owner, std::string name, TwipRect rect, std::string text, Colour back)
    : Control(owner, std::move(name), rect), text_(std::move(text)), back_(back) {}

void FieldBox::setText(const std::string& text) {
    text_ = text;
    changed();
}

FacePushButton::FacePushButton(Controls& owner, std::string name, TwipRect rect,
                               std::string caption, Colour back)
    : Control(owner, std::move(name), rect), caption_(std::move(caption)), back_(back) {}

} // namespace ui
