#pragma once
// The game on fakes and the virtual clock, but with real (offscreen) windows, so the key
// catcher is shown modally and takes real key and mouse events.
#include "app/declare.h"
#include "settings/key_catcher.h"
#include "settings/options_screen.h"
#include "ui/headless/fakes.h"
#include "ui/qt/qt_form_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

struct CatcherWorld {
    CatcherWorld() { windows.setRuntime(world.runtime); }
    ui::QtWindowSystem windows;
    FakeWorld world{&windows};
    Game game{world.runtime};

    QWidget* catcherWindow() {
        return static_cast<ui::QtFormWindow*>(game.frmCatch.window())->widget();
    }
    // Runs `player` once the catcher waits for input, then the options screen's CatchKey.
    std::int16_t catchWith(std::function<void()> player) {
        QTimer::singleShot(0, [this, player] {
            ASSERT_TRUE(game.frmCatch.visible());
            player();
        });
        // A catcher that ignored the input would wait for ever: give up after a while.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the catcher is still waiting";
            game.frmCatch.hide();
        });
        watchdog.start(5000);
        return game.frmOpts.CatchKey();
    }
    // A key as X11 sends it: the physical key's scan code and the layout's Qt key.
    void key(quint32 scanCode, int qtKey) {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier, scanCode, 0, 0);
        QApplication::sendEvent(catcherWindow(), &e);
    }
    void mouse(QEvent::Type type, Qt::MouseButton b, QPoint at) {
        QWidget* w = catcherWindow();
        QMouseEvent e(type, at, w->mapToGlobal(at), b,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(b) : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};
