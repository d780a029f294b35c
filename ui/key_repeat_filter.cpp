#include "ui/key_repeat_filter.h"

#include <QByteArray>
#include <QVariant>
#include <QWidget>

#include <xcb/xcb.h>

namespace ui {
namespace {

constexpr char kGameKeys[] = "drommelGameKeys";

bool takesGameKeys(xcb_window_t window) {
    const QWidget* w = QWidget::find(WId(window));
    return w && w->property(kGameKeys).toBool();
}

} // namespace

void KeyRepeatFilter::markForGameKeys(QWidget& window) {
    window.setProperty(kGameKeys, true);
}

bool KeyRepeatFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_KEY_PRESS: {
        // Qt asks the server for detectable auto-repeat: a held key sends presses and no
        // releases, so a press of a key that is down is a repeat.
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        const bool repeat = down_.test(key->detail);
        down_.set(key->detail);
        return repeat && takesGameKeys(key->event);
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
