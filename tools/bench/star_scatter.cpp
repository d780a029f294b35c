// Times the star field's scatter of 500 stars in the real battle window on the running display:
// the first scatter of a battle, which runs while the battle is shown (measured as the show with
// stars on minus the show with stars off, battles taken in turns), and later scatters of a
// battle already shown. Usage: star_scatter [battles] [game-folder]   (needs a display, e.g. Xvfb);
// the game folder, with the pictures, defaults to build/game beside this program's folder.
#include "app/declare.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "battle/battle_screen.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/qt_key_state.h"
#include "ui/qt/qt_scheduler.h"
#include "ui/qt/qt_system.h"
#include "ui/sound/sdl_sound_player.h"
#include "ui/system/fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// The settings in memory, so that the bench touches no settings file.
class BenchSettings : public ui::SettingsStore {
public:
    std::optional<std::string> read(const std::string& s, const std::string& k) override {
        auto it = values.find(s + "/" + k);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void write(const std::string& s, const std::string& k, const std::string& v) override {
        values[s + "/" + k] = v;
    }
    bool flush() override { return true; }
    std::string location() const override { return "memory"; }
    std::map<std::string, std::string> values;
};

// The real system, with the game's folder for its pictures.
class BenchSystem : public ui::QtSystem {
public:
    std::string folder;
    std::string programFolder() const override { return folder; }
};

// Lets the window system settle: an event loop that sleeps until a timer ends it.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Stats {
    std::vector<double> ms;
    double mean() const {
        double sum = 0;
        for (double v : ms)
            sum += v;
        return ms.empty() ? 0 : sum / ms.size();
    }
    double min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

void report(const char* what, const Stats& s) {
    std::printf("%s: mean %.1f ms (min %.1f, max %.1f, %zu runs)\n", what, s.mean(), s.min(),
                s.max(), s.ms.size());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    const int battles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    ui::QtScheduler scheduler;
    ui::QtDialogs dialogs;
    ui::QtKeyState keys;
    ui::SdlSoundPlayer sound;
    BenchSettings settings;
    settings.values["Game/IsBonus"] = "2"; // nothing else moving
    BenchSystem system;
    system.folder =
        argc > 2 ? argv[2] : QCoreApplication::applicationDirPath().toStdString() + "/../../game";
    ui::QtWindowSystem windows;
    ui::Runtime runtime(scheduler, dialogs, keys, sound, settings, system, &windows);
    windows.setRuntime(runtime);

    Game game(runtime);
    game.startUp();
    settle(300);

    Stats off, on, later;
    QElapsedTimer clock;
    // One battle to load the pictures and fonts, then battles with stars off and on in turns.
    for (int i = 0; i <= 2 * battles; ++i) {
        const bool stars = i % 2 == 0 && i > 0;
        settings.values["Game/StarOn"] = stars ? "1" : "2";
        game.SwitchForm(game.frmStart); // the menu reads the settings as it loads
        settle(200);
        clock.start();
        startBattleForTwo(game, {}, {});
        const double ms = clock.nsecsElapsed() / 1e6;
        if (i > 0)
            (stars ? on : off).ms.push_back(ms);
        settle(200);
        if (stars) {
            clock.start();
            game.frmGam.scatterStars();
            later.ms.push_back(clock.nsecsElapsed() / 1e6);
            settle(100);
        }
    }
    report("battle shown, stars off", off);
    report("battle shown, stars on (with the first scatter)", on);
    std::printf("first scatter of 500 stars: about %.1f ms (the difference of the means)\n",
                on.mean() - off.mean());
    report("later scatter of 500 stars in a shown battle", later);
    return 0;
}
