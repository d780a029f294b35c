#include "ui/system/window_loss.h"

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

// The window of the game that the game still has: the game's own destroying of a window comes
// after the widget is gone, so a match means someone else destroyed it. Every window counts:
// the screens and the boxes over them, the message and input boxes waiting in a loop of their
// own, the help viewer.
QWidget* windowWith(WId window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() == window)
            return w;
    return nullptr;
}

// A window that lives on its own until it is closed (the help viewer) goes as a close would.
bool livesOnItsOwn(const QWidget* w) {
    return w->testAttribute(Qt::WA_DeleteOnClose);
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
        QWidget* w = windowWith(destroyed->window);
        if (!w)
            return false;
        if (livesOnItsOwn(w)) {
            w->deleteLater();
            return false;
        }
        std::fprintf(stderr,
                     "drommel: the window system destroyed the window \"%s\"; the game ends\n",
                     w->windowTitle().toUtf8().constData());
        endAtOnce();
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
