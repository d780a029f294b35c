// Drommel's entry point: the real runtime on Qt and SDL, then the game's own start-up.
#include "app/declare.h"
#include "app/network_screen.h"
#include "net/protocol.h"
#include "ui/model/error_policy.h"
#include "ui/net/enet_network.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/qt_key_state.h"
#include "ui/qt/qt_scheduler.h"
#include "ui/qt/qt_settings_store.h"
#include "ui/qt/qt_system.h"
#include "ui/sound/sdl_sound_player.h"
#include "ui/system/first_frame.h"
#include "ui/system/fonts.h"
#include "ui/system/heap.h"
#include "ui/system/start_up.h"
#include "ui/system/window_loss.h"

#include <QApplication>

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
    const ui::StartRequest request = ui::readCommandLine(argc, argv);
    if (!request.play)
        return request.status;
    if (!ui::displayNamed(request))
        return 1;
    ui::beginOpeningDisplay();
    GameApplication app(argc, argv);
    ui::endOpeningDisplay();
    ui::installFontSubstitutes();
    std::thread fonts;

    ui::QtScheduler scheduler;
    ui::QtDialogs dialogs;
    ui::QtKeyState keys;
    ui::SdlSoundPlayer sound;
    ui::QtSettingsStore settings;
    ui::QtSystem system;
    ui::QtWindowSystem windows;
    // No socket until a network screen asks for one.
    ui::EnetNetwork network(net::kMaxPacketBytes);
    ui::Runtime runtime(scheduler, dialogs, keys, sound, settings, system, &windows);
    runtime.network = &network;
    windows.setRuntime(runtime);
    ui::setErrorReporter([&](const std::string& what) { dialogs.messageBox(what); });

    Game game(runtime);
    ui::endWhenWindowsAreLost();
    game.startUp();
    if (request.host)
        game.frmNet.hostGame(request.hostPort ? request.hostPort : net::kDefaultPort);
    else if (!request.join.empty())
        game.frmNet.joinGame(request.join);
    // Every screen sets its own icon; the one for dialogs can wait for the first frame. Then
    // start-up is over, and what it freed goes back to the system. The menu's captions come
    // drawn ahead, so the font configuration is read only now, in the background, ready long
    // before the player reaches a screen with text on it.
    ui::afterFirstFrame([&runtime, &fonts] {
        ui::setApplicationIcon(runtime.asset("icon.png", ui::kMaxPointerSidePx));
        ui::returnFreeMemory();
        fonts = ui::prepareFontsInBackground();
    });
    // The sound library (half a megabyte with what it brings) is loaded on the sound thread
    // when the player first presses something: it takes 10-30 ms, and the first cue, at the
    // release of a click, comes later than that. Freed memory goes back again once it is in
    // and whenever the sound falls quiet.
    ui::atFirstPress([&sound] { sound.prepare([] { ui::returnFreeMemory(); }); });
    const int status = app.exec();
    ui::eventLoopEnded();
    if (fonts.joinable())
        fonts.join();
    return status;
}
