/*
 * Runs a form through its life: load makes the objects and the window (only when the runtime has a
 * window system), then calls onLoad. show and showModal load on demand. hide and unload clear
 * visible_ and wake the runtime's waits, so waitWhileVisible checks its condition again.
 */
#include "ui/form.h"

#include "ui/error_policy.h"
#include "ui/runtime.h"

namespace ui {

Form::Form(Runtime& runtime, FormDesign design) : runtime_(runtime), design_(std::move(design)) {}

Form::~Form() = default;

void Form::load() {
    if (loaded_)
        return;
    // Set before createObjects and onLoad, so a load() reached from inside them returns at once
    // instead of loading twice.
    loaded_ = true;
    createObjects();
    if (runtime_.windows)
        window_ = runtime_.windows->createWindow(*this);
    onLoad();
}

void Form::show() {
    load();
    if (window_)
        window_->show();
    visible_ = true;
    onActivate();
}

void Form::showModal() {
    load();
    if (window_)
        window_->setModal();
    show();
    // The visible_ check skips the wait when onActivate has already hidden or unloaded the form.
    if (window_ && visible_)
        window_->waitWhileShown();
}

void Form::keyDown(std::int32_t virtualKey) {
    runGuarded([&] { onKeyDown(virtualKey); });
}

void Form::mouseUp(int button, double xTwips, double yTwips) {
    runGuarded([&] { onMouseUp(button, xTwips, yTwips); });
}

void Form::hide() {
    if (window_)
        window_->hide();
    visible_ = false;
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
    loaded_ = false;
    visible_ = false;
    runtime_.system.wakeWaits();
}

} // namespace ui
