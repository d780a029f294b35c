#pragma once
// A screen of the game. It exists once per run; loading builds its window and objects from
// their design values and runs its on-load handler; unloading destroys them, while the
// variables of the screen (members of the derived class) keep their values.
#include "ui/model/controls.h"
#include "ui/model/form_scheduler.h"
#include "ui/model/geometry.h"
#include "ui/model/scene.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ui {

class Runtime;
class FormWindow;

enum class Frame {
    Menu,   // fixed single border, no minimise, maximise or close button
    Dialog, // fixed dialog border without a caption (the loading notice)
    None    // no frame at all
};

struct FormDesign {
    std::string caption;
    double clientWidth = 11910; // twips
    double clientHeight = 8625; // twips
    Colour back = RGB(192, 192, 192);
    std::string backdrop;    // picture file under assets/, or empty
    std::string icon;        // window icon under assets/, or empty for the game's icon
    bool menuPointer = true; // the game's own arrow pointer
    Frame frame = Frame::Menu;
    bool onTop = false; // stays above the other windows
    // The window manager's close ends the game, as "Exit" does; false: it is refused, for the
    // boxes that end only through their own buttons or keys.
    bool closable = true;
    // The window is cut to a shape of its own once shown (setRoundRectRegion): outside it, what
    // lies behind shows through, on compositors that draw only what the window paints too.
    bool shaped = false;
};

// A box shown over a screen (the chooser, the key catcher, the loading notice): the forms that
// are not closable. The keys typed into a box are its own, never the battle's.
inline bool isBox(const FormDesign& d) {
    return !d.closable;
}

class Form {
public:
    Form(Runtime& runtime, FormDesign design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    void load();
    // Loads the form if needed, makes it visible and runs on-activate. Asked for while the form
    // is still loading (its on-load let events run), the show waits until the load is done.
    void show();
    // Shows the form over the others and returns once it has hidden itself (or was unloaded);
    // meanwhile the other windows take no input and events run in a nested loop.
    void showModal();
    void hide();
    // Stops the form's timers until its next show, for a screen that is being left.
    void holdTimers() { timers_.hold(); }
    // A paused form stands still: every timer keeps what was left of its interval, and keys
    // pressed meanwhile never count as pressed since the last query. resume() goes on exactly
    // where it stood. Unloading ends a pause.
    void pause();
    void resume();
    bool paused() const { return timers_.paused(); }
    // The window's title; the design's caption at every load.
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& text);
    void unload();
    // Lets events run (sleeping while none comes) until the form is hidden or unloaded.
    void waitWhileVisible();

    // Input that reaches the form's own window rather than one of its controls, passed on to
    // the handlers below under the runtime's error policy.
    void keyDown(std::int32_t virtualKey);
    void mouseUp(int button, double xTwips, double yTwips);
    // The player turned to another program or minimised the window; nothing while the form
    // is not shown. One of the game's own boxes coming over it does not count.
    void focusLost();

    Runtime& runtime() const { return runtime_; }
    const FormDesign& design() const { return design_; }
    Scene& scene() { return scene_; }
    Controls& controls() { return controls_; }
    FormWindow* window() const { return window_.get(); }
    // What the form's timers are made on: they tick only while the form is shown.
    Scheduler& scheduler() { return timers_; }
    // The clock under the form's timers: the runtime's unless another is given.
    void useClock(Clock& clock) { timers_.setClock(clock); }

protected:
    virtual void createObjects() = 0;
    virtual void destroyObjects() = 0;
    virtual void onLoad() {}
    virtual void onActivate() {}
    // A key pressed in the window, as its virtual-key code.
    virtual void onKeyDown(std::int32_t) {}
    // A mouse button (1 left, 2 right, 4 middle) released over the window, at a point in twips.
    virtual void onMouseUp(int, double, double) {}
    virtual void onFocusLost() {}

private:
    void build();
    void showBuilt();
    Runtime& runtime_;
    FormDesign design_;
    std::string caption_;
    Scene scene_;
    Controls controls_;
    FormScheduler timers_;
    std::unique_ptr<FormWindow> window_;
    bool loaded_ = false;
    bool visible_ = false;
    bool building_ = false;      // from the first object until on-load has returned
    bool showWhenBuilt_ = false; // a show asked for meanwhile
};

// A form whose screen objects are the members of `Objects`, built from design values by its
// constructor `Objects(Form&)`. Touching an object through obj() loads the form, hidden.
template <class Objects> class FormOf : public Form {
public:
    using Form::Form;
    // The window goes before the objects its widgets look at.
    ~FormOf() override { unload(); }
    Objects& obj() {
        load();
        return *objects_;
    }

protected:
    void createObjects() override { objects_ = std::make_unique<Objects>(*this); }
    void destroyObjects() override { objects_.reset(); }

private:
    std::unique_ptr<Objects> objects_;
};

// The window of a loaded form, made by the runtime's window system.
class FormWindow {
public:
    virtual ~FormWindow() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setCaption(const std::string& /*text*/) {}
    // Paints one pixel of the form's background, in twips.
    virtual void setPixel(double xTwips, double yTwips, Colour c) = 0;
    // Pixels painted from holdPixels() on reach the screen together, in one frame, at the next
    // releasePixels() (events go on running meanwhile); a release shows all that is held.
    virtual void holdPixels() {}
    virtual void releasePixels() {}
    // Blocks input to the other windows while this one is shown; before show().
    virtual void setModal() {}
    // Returns once the window is hidden or gone; events run meanwhile.
    virtual void waitWhileShown() {}
    // Cuts the window to a rectangle with rounded corners, in pixels: left and top inside,
    // right and bottom just outside, each corner a quarter of a cornerW x cornerH ellipse.
    virtual void setRoundRectRegion(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                                    int /*cornerW*/, int /*cornerH*/) {}
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual std::unique_ptr<FormWindow> createWindow(Form& form) = 0;
};

} // namespace ui
