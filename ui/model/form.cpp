#include "ui/model/form.h"

#include "ui/model/error_policy.h"
#include "ui/model/runtime.h"

#include <utility>

namespace ui {

Form::Form(Runtime& runtime, FormDesign design)
    : runtime_(runtime), design_(std::move(design)), caption_(design_.caption),
      timers_(runtime.scheduler) {}

Form::~Form() = default;

void Form::load() {
    if (loaded_)
        return;
    build();
    if (std::exchange(showWhenBuilt_, false) && loaded_)
        showBuilt();
}

void Form::build() {
    // Marked loaded first: on-load touches the objects, and that must not load them again.
    loaded_ = true;
    building_ = true;
    caption_ = design_.caption;
    struct Built {
        bool& building;
        ~Built() { building = false; }
    } built{building_};
    createObjects();
    if (runtime_.windows)
        window_ = runtime_.windows->createWindow(*this);
    onLoad();
}

void Form::show() {
    if (building_) {
        showWhenBuilt_ = true; // never shown half-built
        return;
    }
    if (!loaded_) {
        build();
        showWhenBuilt_ = false; // this show is the one asked for
    }
    showBuilt();
}

void Form::showBuilt() {
    if (window_)
        window_->show();
    visible_ = true;
    // The timers run before on-activate, whose work may let them tick.
    timers_.run();
    onActivate();
}

void Form::showModal() {
    load();
    if (window_)
        window_->setModal();
    show();
    if (window_ && visible_)
        window_->waitWhileShown();
}

void Form::keyDown(std::int32_t virtualKey) {
    runGuarded([&] { onKeyDown(virtualKey); });
}

void Form::mouseUp(int button, double xTwips, double yTwips) {
    runGuarded([&] { onMouseUp(button, xTwips, yTwips); });
}

void Form::focusLost() {
    if (visible_)
        runGuarded([&] { onFocusLost(); });
}

void Form::pause() {
    if (timers_.paused())
        return;
    timers_.pause();
    runtime_.keys.countPresses(false);
}

void Form::resume() {
    if (!timers_.paused())
        return;
    runtime_.keys.countPresses(true);
    timers_.resume();
}

void Form::setCaption(const std::string& text) {
    caption_ = text;
    if (window_)
        window_->setCaption(text);
}

void Form::hide() {
    if (window_)
        window_->hide();
    visible_ = false;
    timers_.hold();
    runtime_.system.wakeWaits();
}

void Form::waitWhileVisible() {
    runtime_.system.waitUntil([this] { return !visible_; });
}

void Form::unload() {
    if (!loaded_)
        return;
    // The window goes first: its widgets look at the objects until they are detached.
    window_.reset();
    scene_.setView(nullptr);
    destroyObjects();
    timers_.hold(); // none is left; the next load's wait for a show
    resume();       // and the next load runs
    loaded_ = false;
    visible_ = false;
    runtime_.system.wakeWaits();
}

} // namespace ui
