#include "ui/system/key_repeat_filter.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <X11/XKBlib.h>
#include <xcb/xcb.h>

namespace ui {

bool takesGameKeys(const QWidget* widget) {
    const auto* mark = widget ? dynamic_cast<const GameKeysWindow*>(widget->window()) : nullptr;
    return mark && mark->takesGameKeys();
}

bool KeyRepeatFilter::askForPressOnlyRepeats() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    Bool supported = False;
    return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

bool KeyRepeatFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    static const QByteArray xcbEvent("xcb_generic_event_t");
    if (eventType != xcbEvent)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_KEY_PRESS: {
        // With detectable auto-repeat a held key sends presses and no releases, so a press of
        // a key that is down is a repeat.
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        const bool repeat = down_.test(key->detail);
        down_.set(key->detail);
        return repeat && takesGameKeys(QWidget::find(WId(key->event)));
    }
    case XCB_KEY_RELEASE:
        down_.reset(static_cast<const xcb_key_release_event_t*>(message)->detail);
        return false;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        // Keys released while another program had the keyboard are never seen here.
        down_.reset();
        return false;
    default:
        return false;
    }
}

} // namespace ui
