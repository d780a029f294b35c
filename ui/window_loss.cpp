#include "ui/window_loss.h"

#include "ui/qt_form_window.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {

std::atomic<bool> eventLoopRunning{false};

[[noreturn]] void endAtOnce() {
    std::fflush(nullptr);
    std::_Exit(1);
}

// The window of a game screen that the game still has: the game's own destroying of a window
// comes after the widget is gone, so a match means someone else destroyed it.
QWidget* screenWithWindow(WId window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<FormWidget*>(w) && w->internalWinId() == window)
            return w;
    return nullptr;
}

class WindowLossFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (QWidget* screen = screenWithWindow(destroyed->window)) {
            std::fprintf(stderr,
                         "drommel: the window system destroyed the window \"%s\"; the game "
                         "ends\n",
                         screen->windowTitle().toUtf8().constData());
            endAtOnce();
        }
        return false;
    }
};

// Qt's X11 support calls exit() when the connection to the display breaks, from inside the
// event loop, after a line of its own. Ending there, at once, spares the destructors of objects
// still in use (the sound thread, the windows) a run against a connection that is gone.
void endIfInsideTheEventLoop() {
    if (eventLoopRunning)
        endAtOnce();
}

} // namespace

void endWhenWindowsAreLost() {
    static WindowLossFilter filter;
    qApp->installNativeEventFilter(&filter);
    std::atexit(endIfInsideTheEventLoop);
    eventLoopRunning = true;
}

void eventLoopEnded() {
    eventLoopRunning = false;
}

} // namespace ui
