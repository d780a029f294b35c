#pragma once
// Windowed controls as the game sees them: their design values, their run-time properties and
// their events. The form's window makes a real widget for each one while the form is loaded.
#include "ui/model/geometry.h"
#include "ui/model/picture.h"
#include "ui/model/scene.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class Controls;

// Lets a live widget follow changes the game makes to its control.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual void refresh() = 0;
};

class Control {
public:
    Control(Controls& owner, std::string name, TwipRect rect);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    TwipRect rect() const { return rect_; }
    void attachView(ControlView* view) { view_ = view; }
    ControlView* view() const { return view_; }

protected:
    void changed() {
        if (view_)
            view_->refresh();
    }
    // Runs an event handler; the handler may unload the form that owns this control.
    static void raise(const std::function<void()>& handler) {
        if (auto copy = handler)
            copy();
    }

private:
    Controls& owner_;
    std::string name_;
    TwipRect rect_;
    ControlView* view_ = nullptr;
};

// The round push button of every screen. Pressed: 0 plain, 1 latched pressed, 2 latched
// normal; other values are kept as they are.
class RoundButton : public Control {
public:
    RoundButton(Controls& owner, std::string name, TwipRect rect, std::string caption,
                std::int32_t pressed = 0);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& text);
    std::int32_t pressed() const { return pressed_; }
    void setPressed(std::int32_t state);

    std::function<void()> onClick;
    std::function<void()> onEggClick;
    void click() { raise(onClick); }
    void eggClick() { raise(onEggClick); }

private:
    std::string caption_;
    std::int32_t pressed_;
};

class PushButton : public Control {
public:
    PushButton(Controls& owner, std::string name, TwipRect rect, std::string caption);
    const std::string& caption() const { return caption_; }
    std::function<void()> onClick;
    void click() { raise(onClick); }

private:
    std::string caption_;
};

class PictureBox : public Control {
public:
    PictureBox(Controls& owner, std::string name, TwipRect rect);
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);

private:
    Picture picture_;
};

// A read-only multi-line text box with centred lines (the only kind the game uses).
class TextBox : public Control {
public:
    TextBox(Controls& owner, std::string name, TwipRect rect, std::string text, Font font,
            Colour back);
    const std::string& text() const { return text_; }
    const Font& font() const { return font_; }
    Colour back() const { return back_; }

private:
    std::string text_;
    Font font_;
    Colour back_;
};

class Controls {
public:
    const std::vector<Control*>& all() const { return controls_; }

private:
    friend class Control;
    std::vector<Control*> controls_;
};

} // namespace ui
