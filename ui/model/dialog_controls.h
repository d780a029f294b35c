#pragma once
// The controls of the game's small dialogs: a list box, a one-line read-only text box and a
// frame. Like the other controls they are data with events; the form's window makes a widget
// for each (ui/qt/qt_dialog_widgets.cpp).
#include "ui/model/controls.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

// A list of text entries with at most one selected (ListIndex -1: none). Setting the
// index from code raises Click exactly as the player's selection does.
class ListBox : public Control {
public:
    ListBox(Controls& owner, std::string name, TwipRect rect, bool enabled = true);

    const std::vector<std::string>& items() const { return items_; }
    int listCount() const { return static_cast<int>(items_.size()); }
    void clear();
    void addItem(const std::string& text);
    int listIndex() const { return listIndex_; }
    // Selects entry `index` (-1 for none) and raises Click.
    void setListIndex(int index);
    bool enabled() const { return enabled_; }

    std::function<void()> onClick;

private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
    bool enabled_;
};

// A one-line text box that the player can read but not edit; hidden ones carry a value.
class TextField : public Control {
public:
    TextField(Controls& owner, std::string name, TwipRect rect, bool visible = true);
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    bool visible() const { return visible_; }

private:
    std::string text_;
    bool visible_;
};

// A frame without a caption: an engraved border around objects that belong together. The
// labels inside it are the form's own, so it paints only its border.
class EtchedFrame : public Control {
public:
    EtchedFrame(Controls& owner, std::string name, TwipRect rect);
};

} // namespace ui
