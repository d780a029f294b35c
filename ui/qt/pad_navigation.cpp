#include "ui/qt/pad_navigation.h"

#include "ui/model/pad_codes.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/round_button_widget.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

// One focus for the whole game: it belongs to the window that had it, and is dropped when
// another window has the keyboard.
QPointer<RoundButtonWidget>& focus() {
    static QPointer<RoundButtonWidget> button;
    return button;
}

void dropFocus();

// While a button has the pad's focus: the mouse moving over its window, or the window going
// away, takes it from the pad, so that a window left with the mouse comes back with no
// highlight the player did not just make. Watching every event only then costs nothing idle.
class FocusWatch : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        const RoundButtonWidget* b = focus();
        if (!b)
            return false;
        const QWidget* window = b->window();
        if ((e->type() == QEvent::MouseMove && e->spontaneous() && o == window->windowHandle()) ||
            (e->type() == QEvent::Hide && o == window))
            dropFocus();
        return false;
    }
};

FocusWatch& focusWatch() {
    static FocusWatch watch;
    return watch;
}

void dropFocus() {
    if (RoundButtonWidget* b = focus())
        b->setPadFocus(false);
    focus() = nullptr;
    qApp->removeEventFilter(&focusWatch());
}

void takeFocus(RoundButtonWidget* b) {
    dropFocus();
    focus() = b;
    b->setPadFocus(true);
    qApp->installEventFilter(&focusWatch());
}

// The window's round buttons a player can press now, top to bottom, left to right.
std::vector<RoundButtonWidget*> buttonsOf(QWidget* window) {
    std::vector<RoundButtonWidget*> buttons;
    for (RoundButtonWidget* b : window->findChildren<RoundButtonWidget*>())
        if (b->isVisible() && b->isEnabled())
            buttons.push_back(b);
    auto place = [window](const RoundButtonWidget* b) {
        const QPoint at = b->mapTo(window, QPoint(0, 0));
        return std::pair(at.y(), at.x());
    };
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&](auto* a, auto* b) { return place(a) < place(b); });
    return buttons;
}

int stepOf(pad::Control c) {
    using namespace pad;
    switch (c) {
    case Up:
    case Left:
    case LeftStickUp:
    case LeftStickLeft:
        return -1;
    case Down:
    case Right:
    case LeftStickDown:
    case LeftStickRight:
        return +1;
    default:
        return 0;
    }
}

// True when the press moved or used the focus.
bool navigate(QWidget* window, pad::Control control) {
    const std::vector<RoundButtonWidget*> buttons = buttonsOf(window);
    if (buttons.empty())
        return false;
    const auto at = std::find(buttons.begin(), buttons.end(), focus().data());
    if (control == pad::South) {
        if (at == buttons.end())
            return false;
        (*at)->padPress(); // may destroy the button and its window: nothing after it
        return true;
    }
    const int step = stepOf(control);
    if (step == 0)
        return false;
    const int n = static_cast<int>(buttons.size());
    int next = 0;
    if (at != buttons.end())
        next = (static_cast<int>(at - buttons.begin()) + step + n) % n;
    else if (step < 0)
        next = n - 1;
    takeFocus(buttons[next]);
    return true;
}

// A box of Qt's widgets (a message or input box) takes South and Start as Enter, its default
// button, and East as Esc, as a key typed into it: a press posted to the widget with its
// keyboard, handled in its own turn of the box's loop like a key.
void pressInBox(QWidget* box, pad::Control control) {
    int key = 0;
    if (control == pad::South || control == pad::Start)
        key = Qt::Key_Return;
    else if (control == pad::East)
        key = Qt::Key_Escape;
    if (!key)
        return;
    QWidget* to = box->focusWidget() ? box->focusWidget() : box;
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

void deliver(std::int32_t code, bool forGame) {
    // Another program has the keyboard: the pad is not ours either. A box shown modally (the
    // key catcher) takes it even before the window system has made it the active window.
    if (!QApplication::activeWindow())
        return;
    QWidget* target = QApplication::activeModalWidget();
    auto* window = dynamic_cast<FormWidget*>(target ? target : QApplication::activeWindow());
    if (!window) {
        if (auto* box = qobject_cast<QDialog*>(target))
            pressInBox(box, pad::controlOf(code));
        return;
    }
    if (focus() && focus()->window() != window)
        dropFocus();
    if (forGame)
        dropFocus();
    else if (navigate(window, pad::controlOf(code)))
        return;
    window->padKeyDown(code);
}

} // namespace

void padPressed(std::int32_t code, bool forGame) {
    if (!pad::isPadCode(code))
        return;
    QMetaObject::invokeMethod(
        qApp, [code, forGame] { deliver(code, forGame); }, Qt::QueuedConnection);
}

} // namespace ui
