// Drommel's entry point: the real runtime on Qt and SDL, then the game's own start-up.
#include "app/declare.h"
#include "app/network_screen.h"
#include "net/network_game.h"
#include "net/protocol.h"
#include "settings/settings_store.h"
#include "ui/files/language.h"
#include "ui/model/error_policy.h"
#include "ui/net/enet_network.h"
#include "ui/pad/pad_key_state.h"
#include "ui/pad/pad_service.h"
#include "ui/qt/pad_navigation.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_display_mode.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/qt_key_state.h"
#include "ui/qt/qt_scheduler.h"
#include "ui/qt/qt_settings_store.h"
#include "ui/qt/qt_system.h"
#include "ui/sound/sdl_sound_player.h"
#include "ui/system/desktop_scale.h"
#include "ui/system/first_frame.h"
#include "ui/system/fonts.h"
#include "ui/system/heap.h"
#include "ui/system/start_up.h"
#include "ui/system/window_loss.h"

#include <QApplication>
#include <QTimer>

#include <exception>

namespace {

// An error that escapes an event handler is reported and the game goes on.
class GameApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        ui::runGuarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

} // namespace

int main(int argc, char** argv) {
    ui::keepHeapCompact();
    ui::setApplicationIdentity(DROMMEL_VERSION);
    // The language the environment asks for, before anything is said; Russian loads nothing.
    ui::useLanguageAsked(ui::LanguageAsked::current());
    const ui::StartRequest request = ui::readCommandLine(argc, argv);
    if (!request.play)
        return request.status;
    if (!ui::displayNamed(request))
        return 1;
    // The game scales itself by whole numbers: Qt's scaling is off from here on.
    const ui::DesktopScale desktop = ui::takeDesktopScale();
    ui::beginOpeningDisplay();
    GameApplication app(argc, argv);
    ui::endOpeningDisplay();
    ui::installFontSubstitutes();
    std::thread fonts;

    ui::QtScheduler scheduler;
    ui::QtDialogs dialogs;
    ui::QtKeyState keyboard;
    // The gamepads beside the keyboard; nothing of them runs before they are started below.
    ui::PadService pads(scheduler);
    pads.onPress = [](std::int32_t code, bool forGame) { ui::padPressed(code, forGame); };
    ui::PadKeyState keys(keyboard, pads);
    ui::SdlSoundPlayer sound;
    ui::QtSettingsStore settings;
    // The settings file may choose another language for the game's windows.
    ui::useLanguageAsked(ui::LanguageAsked::current(settings::languageSetting(settings)));
    ui::installLanguageInQt();
    ui::QtSystem system;
    ui::QtWindowSystem windows;
    // No socket until a network screen asks for one.
    ui::EnetNetwork network(net::kMaxPacketBytes);
    ui::Runtime runtime(scheduler, dialogs, keys, sound, settings, system, &windows);
    runtime.network = &network;
    windows.setRuntime(runtime);
    ui::DisplayMode& display = ui::DisplayMode::current();
    display.setDesktopScale(desktop.scale);
    if (const auto choice = settings.read(ui::kScaleSection, ui::kScaleKey))
        if (const auto picked = ui::choiceFromText(*choice))
            display.setChoice(*picked);
    // The options screen shows and changes the window's scale through this.
    ui::setScalePicker({[&display] { return display.choice(); },
                        [&display](ui::ScaleChoice c) { display.setChoice(c); }});
    ui::setErrorReporter([&](const std::string& what) { dialogs.messageBox(what); });

    Game game(runtime);
    // A window closed in a network battle: the other side hears that this player left.
    system.beforeEnd = [&game] { game.frmNet.network().leave(); };
    ui::endWhenWindowsAreLost();
    game.startUp();
    if (request.host)
        game.frmNet.hostGame(request.hostPort ? request.hostPort : net::kDefaultPort);
    else if (request.join)
        game.frmNet.joinGame(*request.join);
    // Every screen sets its own icon; the one for dialogs can wait for the first frame. Then
    // start-up is over, and what it freed goes back to the system. The menu's captions come
    // drawn ahead, so the font configuration is read only now, in the background, ready long
    // before the player reaches a screen with text on it.
    ui::afterFirstFrame([&runtime, &fonts, &pads] {
        ui::setApplicationIcon(runtime.asset("icon.png", ui::kMaxPointerSidePx));
        ui::returnFreeMemory();
        fonts = ui::prepareFontsInBackground();
        // A pad plugged in from now on is noticed; one there already starts the pads now.
        pads.watchDevices();
    });
    // The sound library (half a megabyte with what it brings) is loaded on the sound thread
    // when the player first presses something: it takes 10-30 ms, and the first cue, at the
    // release of a click, comes later than that. Freed memory goes back again once it is in
    // and whenever the sound falls quiet.
    // The gamepads' part of SDL (a millisecond or two) starts from the event loop just after
    // that first press, so it is ready for a pad plugged in at any time.
    ui::atFirstPress([&sound, &pads] {
        sound.prepare([] { ui::returnFreeMemory(); });
        QTimer::singleShot(0, [&pads] { pads.start(); });
    });
    const int status = app.exec();
    ui::eventLoopEnded();
    if (fonts.joinable())
        fonts.join();
    return status;
}
