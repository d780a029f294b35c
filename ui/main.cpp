// Drommel's entry point: the real runtime on Qt and SDL, then the game's own start-up.
#include "app/declare.h"
#include "ui/error_policy.h"
#include "ui/first_frame.h"
#include "ui/fonts.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_form_window.h"
#include "ui/qt_key_state.h"
#include "ui/qt_scheduler.h"
#include "ui/qt_settings_store.h"
#include "ui/qt_system.h"
#include "ui/sdl_sound_player.h"
#include "ui/start_up.h"
#include "ui/window_loss.h"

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
    std::thread fonts = ui::prepareFontsInBackground();

    ui::QtScheduler scheduler;
    ui::QtDialogs dialogs;
    ui::QtKeyState keys;
    ui::SdlSoundPlayer sound;
    ui::QtSettingsStore settings;
    ui::QtSystem system;
    ui::setApplicationIcon(system.programFolder() + "/assets/icon.png");
    ui::QtWindowSystem windows;
    ui::Runtime runtime(scheduler, dialogs, keys, sound, settings, system, &windows);
    windows.setRuntime(runtime);
    ui::setErrorReporter([&](const std::string& what) { dialogs.messageBox(what); });

    Game game(runtime);
    ui::endWhenWindowsAreLost();
    game.startUp();
    // Sound is ready long before anyone can click, and loading it never delays the menu.
    ui::afterFirstFrame([&sound] { sound.prepare(); });
    const int status = app.exec();
    ui::eventLoopEnded();
    if (fonts.joinable())
        fonts.join();
    return status;
}
