#pragma once
// Controls that group and act: a frame that holds objects of its own (a panel), a picture that
// is clicked like a button, and a one-line read-only text box whose text the game sets.
#include "ui/model/controls.h"
#include "ui/model/picture.h"
#include "ui/model/scene.h"

#include <functional>
#include <string>

namespace ui {

// A frame: a coloured area, with or without a thin border, holding its own lightweight objects
// and controls, placed relative to it. Hiding it hides everything in it.
class Panel : public Control {
public:
    Panel(Controls& owner, std::string name, TwipRect rect, Colour back, bool border,
          bool visible = true);

    Scene& scene() { return scene_; }
    Controls& controls() { return controls_; }
    Colour back() const { return back_; }
    bool border() const { return border_; }
    bool visible() const { return visible_; }
    void setVisible(bool on);

private:
    Scene scene_;
    Controls controls_;
    Colour back_;
    bool border_;
    bool visible_;
};

// A picture sprite that reports clicks: it shows its picture at its top left.
class PictureButton : public Control {
public:
    PictureButton(Controls& owner, std::string name, TwipRect rect, Picture picture);
    const Picture& picture() const { return picture_; }
    std::function<void()> onClick;
    void click() { raise(onClick); }

private:
    Picture picture_;
};

// A one-line read-only text box with centred text.
class FieldBox : public Control {
public:
    FieldBox(Controls& owner, std::string name, TwipRect rect, std::string text, Colour back);
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    Colour back() const { return back_; }

private:
    std::string text_;
    Colour back_;
};

// A push button in graphical style: a raised face in its own colour with a centred caption.
class FacePushButton : public Control {
public:
    FacePushButton(Controls& owner, std::string name, TwipRect rect, std::string caption,
                   Colour back);
    const std::string& caption() const { return caption_; }
    Colour back() const { return back_; }
    std::function<void()> onClick;
    void click() { raise(onClick); }

private:
    std::string caption_;
    Colour back_;
};

} // namespace ui
