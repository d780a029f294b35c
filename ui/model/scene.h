#pragma once
// Lightweight screen objects: plain data owned by a form, positioned in twips and painted by
// the form's window in the order they were created. Every change asks the window to repaint
// only the area that changed.
#include "ui/model/geometry.h"
#include "ui/model/picture.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Scene;

class SceneObject {
public:
    explicit SceneObject(Scene& scene);
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    bool visible() const { return visible_; }
    void setVisible(bool on);
    // The area the object covers on the form, in twips.
    virtual TwipRect bounds() const = 0;

protected:
    // Wrap every change: repaints what the object covered before and after it.
    template <class F> void change(F&& f) {
        const TwipRect before = bounds();
        const bool wasVisible = visible_;
        f();
        if (wasVisible)
            invalidate(before);
        if (visible_)
            invalidate(bounds());
    }
    void invalidate(const TwipRect& r);

    Scene& scene_;
    bool visible_ = true;
};

// Picture sprite. Without Stretch it takes the size of the picture put into it and keeps
// that size when the picture is removed; with Stretch the picture fills the sprite.
class Sprite : public SceneObject {
public:
    Sprite(Scene& scene, TwipRect rect, Picture picture = {}, bool visible = true,
           bool stretch = false);

    double left() const { return rect_.left; }
    double top() const { return rect_.top; }
    double width() const { return rect_.width; }
    double height() const { return rect_.height; }
    void setLeft(double v);
    void setTop(double v);
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);
    bool stretch() const { return stretch_; }
    TwipRect bounds() const override { return rect_; }

private:
    TwipRect rect_;
    Picture picture_;
    bool stretch_;
};

struct Font {
    std::string family = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
};

enum class Align { Left, Centre, Right };

class Label : public SceneObject {
public:
    Label(Scene& scene, TwipRect rect, std::string caption, Font font, Colour colour,
          Align align = Align::Left);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& text);
    const Font& font() const { return font_; }
    Colour colour() const { return colour_; }
    Align align() const { return align_; }
    TwipRect bounds() const override { return rect_; }

private:
    TwipRect rect_;
    std::string caption_;
    Font font_;
    Colour colour_;
    Align align_;
};

// A straight line one pixel wide between (X1, Y1) and (X2, Y2).
class Line : public SceneObject {
public:
    Line(Scene& scene, double x1, double y1, double x2, double y2, Colour colour,
         bool visible = true);

    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    void setY1(double v);
    void setY2(double v);
    Colour colour() const { return colour_; }
    void setColour(Colour c);
    TwipRect bounds() const override;

private:
    double x1_, y1_, x2_, y2_;
    Colour colour_;
};

// What a scene needs from the window that shows it (none while the form has no window).
class SceneView {
public:
    virtual ~SceneView() = default;
    virtual void invalidate(const TwipRect& r) = 0;
};

class Scene {
public:
    const std::vector<SceneObject*>& objects() const { return objects_; }
    void setView(SceneView* view) { view_ = view; }
    SceneView* view() const { return view_; }
    void invalidate(const TwipRect& r) {
        if (view_)
            view_->invalidate(r);
    }

private:
    friend class SceneObject;
    std::vector<SceneObject*> objects_;
    SceneView* view_ = nullptr;
};

} // namespace ui
