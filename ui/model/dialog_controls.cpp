/*
 * Implements the dialog controls' mutators. Each one calls changed() after the data is updated, so
 * an attached widget redraws from the new state.
 */
#include "ui/model/dialog_controls.h"

namespace ui {

ListBox::ListBox(Controls& owner, std::string name, TwipRect rect, bool enabled)
    : Control(owner, std::move(name), rect), enabled_(enabled) {}

void ListBox::clear() {
    items_.clear();
    // Clearing drops the selection without raising Click.
    listIndex_ = -1;
    changed();
}

void ListBox::addItem(const std::string& text) {
    items_.push_back(text);
    changed();
}

void ListBox::setListIndex(int index) {
    // An index outside 0..listCount()-1 becomes -1. With three items, both 3 and -5 clear the
    // selection.
    listIndex_ = index >= 0 && index < listCount() ? index : -1;
    changed();
    // Click is raised even when the index is unchanged or was cleared.
    raise(onClick);
}

TextField::TextField(Controls& owner, std::string name, TwipRect rect, bool visible)
    : Control(owner, std::move(name), rect), visible_(visible) {}

void TextField::setText(const std::string& text) {
    text_ = text;
    changed();
}

EtchedFrame::EtchedFrame(Controls& owner, std::string name, TwipRect rect)
    : Control(owner, std::move(name), rect) {}

} // namespace ui
