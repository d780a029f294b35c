// The options screen: what it shows on load, its tabs and toggles, the bonus delay arrows,
// and how "Применить", "OK" and "Отмена" store or drop the changes.
#include "app/main_menu.h"
#include "settings/options_screen.h"
#include "tests/settings/catcher_world.h"
#include "ui/headless/fakes.h"
#include "ui/model/display_scale.h"

#include "ui/qt/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct OptionsFixture : ::testing::Test {
    FakeWorld world;
    Game game{world.runtime};
    // From a fresh start through the main menu's "Options"; the cue of that click is gone.
    void open() {
        game.startUp();
        game.frmStart.obj().Opts.click();
        ASSERT_EQ(game.CurrentForm, &game.frmOpts);
        world.sound.played.clear();
    }
    OptionsObjects& opts() { return game.frmOpts.obj(); }
    MainMenu& live() { return game.frmStart; }
    std::size_t cues() const { return world.sound.played.size(); }
};

TEST_F(OptionsFixture, MenuOptionsButtonLeadsHereWithTheCue) {
    game.startUp();
    game.frmStart.obj().Opts.click();
    EXPECT_EQ(game.CurrentForm, &game.frmOpts);
    EXPECT_TRUE(game.frmOpts.visible());
    EXPECT_FALSE(game.frmStart.loaded());
    EXPECT_EQ(world.sound.played, std::vector<std::string>{"/opt/drommel/Sound/sel.wav"});
    EXPECT_EQ(game.frmOpts.design().caption, "Дроммели: Options");
    EXPECT_EQ(game.frmOpts.design().backdrop, "backdrop_options.bmp");
}

struct Stored {
    const char *sound, *bonus, *stars, *delay;
};

class OptionsOnLoad : public OptionsFixture, public ::testing::WithParamInterface<Stored> {};

// The toggles show the live values by their latch; both panels are hidden.
TEST_P(OptionsOnLoad, ShowsTheLiveValuesWithBothPanelsHidden) {
    const Stored& s = GetParam();
    world.settings.values = {{"Game/Sound", s.sound},
                             {"Game/IsBonus", s.bonus},
                             {"Game/StarOn", s.stars},
                             {"Game/BonFreq", s.delay}};
    open();
    EXPECT_EQ(opts().chkSnd.pressed(), std::stoi(s.sound));
    EXPECT_EQ(opts().chkBon.pressed(), std::stoi(s.bonus));
    EXPECT_EQ(opts().chkStr.pressed(), std::stoi(s.stars));
    EXPECT_EQ(opts().txtFrQ.text(), s.delay);
    EXPECT_FALSE(opts().fraGmp.visible());
    EXPECT_FALSE(opts().fraBtt.visible());
    EXPECT_EQ(opts().cmdBtt.pressed(), 2);
    EXPECT_EQ(opts().cmdGmp.pressed(), 0);
    EXPECT_EQ(opts().Bk.caption(), "Отмена");
}

INSTANTIATE_TEST_SUITE_P(Values, OptionsOnLoad,
                         ::testing::Values(Stored{"1", "1", "1", "3"}, Stored{"2", "2", "2", "5"},
                                           Stored{"2", "1", "0", "9"}, Stored{"0", "7", "1", "0"}));

TEST_F(OptionsFixture, EachTabOpensItsPanelAndLatchesItself) {
    open();
    opts().cmdBtt.click();
    EXPECT_TRUE(opts().fraBtt.visible());
    EXPECT_FALSE(opts().fraGmp.visible());
    EXPECT_EQ(opts().cmdBtt.pressed(), 1);
    EXPECT_EQ(opts().cmdGmp.pressed(), 2);
    opts().cmdGmp.click();
    EXPECT_TRUE(opts().fraGmp.visible());
    EXPECT_FALSE(opts().fraBtt.visible());
    EXPECT_EQ(opts().cmdBtt.pressed(), 2);
    EXPECT_EQ(opts().cmdGmp.pressed(), 1);
    EXPECT_EQ(cues(), 2u);
}

struct ToggleCase {
    const char* key;
    ui::RoundButton OptionsObjects::*toggle;
    std::int16_t settings::Members::*member;
    const char* stored;
    std::int16_t first, second; // the member (and the latch) after one click and after two
};

class Toggle : public OptionsFixture, public ::testing::WithParamInterface<ToggleCase> {};

// Only 2 reads as off: 1 and any stray value are switched off by the first click.
TEST_P(Toggle, FlipsBetweenOneAndTwo) {
    const ToggleCase& c = GetParam();
    world.settings.values[c.key] = c.stored;
    open();
    ui::RoundButton& toggle = opts().*c.toggle;
    toggle.click();
    EXPECT_EQ(live().*c.member, c.first);
    EXPECT_EQ(toggle.pressed(), c.first);
    toggle.click();
    EXPECT_EQ(live().*c.member, c.second);
    EXPECT_EQ(toggle.pressed(), c.second);
}

using O = OptionsObjects;
using M = settings::Members;
INSTANTIATE_TEST_SUITE_P(
    Values, Toggle,
    ::testing::Values(ToggleCase{"Game/Sound", &O::chkSnd, &M::SoundOn, "1", 2, 1},
                      ToggleCase{"Game/Sound", &O::chkSnd, &M::SoundOn, "2", 1, 2},
                      ToggleCase{"Game/Sound", &O::chkSnd, &M::SoundOn, "0", 2, 1},
                      ToggleCase{"Game/IsBonus", &O::chkBon, &M::Bonus, "1", 2, 1},
                      ToggleCase{"Game/IsBonus", &O::chkBon, &M::Bonus, "2", 1, 2},
                      ToggleCase{"Game/IsBonus", &O::chkBon, &M::Bonus, "5", 2, 1},
                      ToggleCase{"Game/StarOn", &O::chkStr, &M::StarON, "1", 2, 1},
                      ToggleCase{"Game/StarOn", &O::chkStr, &M::StarON, "2", 1, 2},
                      ToggleCase{"Game/StarOn", &O::chkStr, &M::StarON, "-1", 2, 1}));

// The cue follows the sound setting at the moment of the click.
TEST_F(OptionsFixture, SwitchingSoundOffPlaysTheCueAndOnIsSilent) {
    open();
    opts().chkSnd.click(); // off: sound was still on
    EXPECT_EQ(cues(), 1u);
    opts().chkSnd.click(); // on: sound was still off
    EXPECT_EQ(cues(), 1u);
}

struct DelayCase {
    const char* stored;
    bool up;
    const char* shown;
    std::int16_t delay;
};

class BonusDelay : public OptionsFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(BonusDelay, ArrowsStepWithinOneToFive) {
    const DelayCase& c = GetParam();
    world.settings.values["Game/BonFreq"] = c.stored;
    open();
    (c.up ? opts().cmdFUp : opts().cmdFDn).click();
    EXPECT_EQ(opts().txtFrQ.text(), c.shown);
    EXPECT_EQ(live().BFreq, c.delay);
    EXPECT_EQ(cues(), 1u); // also when nothing moves
}

INSTANTIATE_TEST_SUITE_P(
    Values, BonusDelay,
    ::testing::Values(DelayCase{"3", true, "4", 4}, DelayCase{"3", false, "2", 2},
                      DelayCase{"5", true, "5", 5}, DelayCase{"1", false, "1", 1},
                      DelayCase{"9", true, "9", 9}, DelayCase{"9", false, "8", 8},
                      DelayCase{"0", false, "0", 0}, DelayCase{"0", true, "1", 1}));

// The window's scale: the arrows step through "авто", 1×, 2×, 3× and "макс" and the window
// takes each at once; "Применить" keeps it in its own section, "Отмена" keeps it for this run
// only, and a visit that leaves it alone stores nothing of it.
struct ScaleOptions : OptionsFixture {
    ScaleOptions() {
        ui::setScalePicker({[this] { return picked; }, [this](ui::ScaleChoice c) { picked = c; }});
    }
    ~ScaleOptions() override { ui::setScalePicker({}); }
    ui::ScaleChoice picked = ui::ScaleChoice::Two;
};

TEST_F(ScaleOptions, ArrowsStepThePickWithinItsEnds) {
    open();
    EXPECT_EQ(opts().txtScl.text(), "2×");
    const struct {
        bool up;
        const char* shown;
        ui::ScaleChoice picked;
    } steps[] = {
        {true, "3×", ui::ScaleChoice::Three},      {true, "макс", ui::ScaleChoice::Fit},
        {true, "макс", ui::ScaleChoice::Fit},      {false, "3×", ui::ScaleChoice::Three},
        {false, "2×", ui::ScaleChoice::Two},       {false, "1×", ui::ScaleChoice::One},
        {false, "авто", ui::ScaleChoice::Desktop}, {false, "авто", ui::ScaleChoice::Desktop},
    };
    for (const auto& step : steps) {
        (step.up ? opts().cmdSUp : opts().cmdSDn).click();
        EXPECT_EQ(opts().txtScl.text(), step.shown);
        EXPECT_EQ(picked, step.picked) << step.shown;
    }
    EXPECT_EQ(cues(), std::size(steps)); // also when nothing moves
}

TEST_F(ScaleOptions, ApplyKeepsAPickedScaleInItsOwnSection) {
    open();
    opts().cmdSDn.click();
    opts().Sv.click();
    EXPECT_EQ(world.settings.values["Display/WindowScale"], "1");
    EXPECT_EQ(world.settings.values.size(), 11u); // the ten and this one
    opts().Bk.click();

    // Left alone on the next visit, nothing of it is written again; "Отмена" writes nothing.
    world.settings.values.clear();
    game.frmStart.obj().Opts.click();
    EXPECT_EQ(opts().txtScl.text(), "1×");
    opts().Sv.click();
    EXPECT_EQ(world.settings.values.count("Display/WindowScale"), 0u);
    opts().cmdSUp.click();
    const int flushes = world.settings.flushes;
    opts().Bk.click();
    EXPECT_EQ(world.settings.flushes, flushes);
    EXPECT_EQ(picked, ui::ScaleChoice::Two); // for this run
}

TEST_F(OptionsFixture, OkStoresAllTenAndLeavesWithThreeCues) {
    open();
    opts().chkStr.click();
    opts().cmdFUp.click();
    world.sound.played.clear();
    opts().SvEx.click();
    EXPECT_EQ(cues(), 3u);
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_FALSE(game.frmOpts.loaded());
    EXPECT_EQ(world.settings.values, (std::map<std::string, std::string>{{"Controls/K1U", "87"},
                                                                         {"Controls/K1D", "83"},
                                                                         {"Controls/K1F", "9"},
                                                                         {"Controls/K2U", "38"},
                                                                         {"Controls/K2D", "40"},
                                                                         {"Controls/K2F", "17"},
                                                                         {"Game/Sound", "1"},
                                                                         {"Game/BonFreq", "4"},
                                                                         {"Game/IsBonus", "1"},
                                                                         {"Game/StarOn", "2"}}));
    // The menu read them back as it loaded.
    EXPECT_EQ(live().StarON, 2);
    EXPECT_EQ(live().BFreq, 4);
}

TEST_F(OptionsFixture, ApplyStoresStaysAndTurnsCancelIntoClose) {
    open();
    opts().chkBon.click();
    opts().Sv.click();
    EXPECT_EQ(world.settings.values["Game/IsBonus"], "2");
    EXPECT_EQ(world.settings.values.size(), 10u);
    EXPECT_EQ(game.CurrentForm, &game.frmOpts);
    EXPECT_EQ(opts().Bk.caption(), "Закрыть");
    EXPECT_TRUE(world.dialogs.messages.empty());
    opts().Bk.click();
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_EQ(live().Bonus, 2);
    // The next visit starts with "Отмена" again.
    game.frmStart.obj().Opts.click();
    EXPECT_EQ(opts().Bk.caption(), "Отмена");
}

TEST_F(OptionsFixture, CancelWritesNothingAndTheMenuReadsTheStoreAgain) {
    world.settings.values["Game/Sound"] = "1";
    open();
    opts().chkSnd.click();
    opts().cmdFDn.click();
    EXPECT_EQ(live().SoundOn, 2); // live at once
    opts().Bk.click();
    EXPECT_EQ(world.settings.flushes, 0);
    EXPECT_EQ(world.settings.values, (std::map<std::string, std::string>{{"Game/Sound", "1"}}));
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_EQ(live().SoundOn, 1);
    EXPECT_EQ(live().BFreq, 3);
}

// A save that did not happen is said so, and is not shown as done: "Отмена" stays, the
// store keeps what it had, and the menu brings the stored values back.
TEST_F(OptionsFixture, FailedApplySaysSoAndKeepsCancel) {
    world.settings.values["Game/StarOn"] = "1";
    open();
    world.settings.writable = false;
    opts().chkStr.click();
    opts().Sv.click();
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_EQ(world.dialogs.messages[0], std::string(OptionsScreen::kNotSaved) + "memory");
    EXPECT_EQ(opts().Bk.caption(), "Отмена");
    EXPECT_EQ(game.CurrentForm, &game.frmOpts);
    EXPECT_EQ(world.settings.values, (std::map<std::string, std::string>{{"Game/StarOn", "1"}}));
    // "OK" after the same failure shows the box and still leaves, as it always does.
    opts().SvEx.click();
    EXPECT_EQ(world.dialogs.messages.size(), 2u);
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_EQ(live().StarON, 1);
}

// With real windows the key buttons go through the catcher.
struct Binding : ::testing::Test {
    CatcherWorld w;
    OptionsObjects& opts() { return w.game.frmOpts.obj(); }
    void open() {
        w.game.startUp();
        w.game.frmStart.obj().Opts.click();
        opts().cmdBtt.click();
    }
    void bindFire1ToF() {
        QTimer::singleShot(0, [this] { w.key(41, 0x410); }); // F under a Russian layout
        opts().cmd1F.click();
    }
};

TEST_F(Binding, ReachesTheStoreAfterApply) {
    open();
    bindFire1ToF();
    EXPECT_EQ(w.game.frmStart.K1F, 70);
    opts().Sv.click();
    EXPECT_EQ(w.world.settings.values["Controls/K1F"], "70");
    opts().Bk.click();
    EXPECT_EQ(w.game.frmStart.K1F, 70);
}

TEST_F(Binding, IsLostAfterCancel) {
    open();
    bindFire1ToF();
    EXPECT_EQ(w.game.frmStart.K1F, 70);
    opts().Bk.click();
    EXPECT_EQ(w.world.settings.values.count("Controls/K1F"), 0u);
    EXPECT_EQ(w.game.frmStart.K1F, 9);
}

struct KeyButton {
    ui::FacePushButton OptionsObjects::*button;
    std::int32_t settings::Members::*member;
    const char* caption;
};

// Each button binds its own key; the same key for every action is taken as well.
TEST_F(Binding, EachKeyButtonBindsItsMember) {
    const KeyButton buttons[] = {
        {&O::cmd1U, &M::K1U, "I игрок Вверх"}, {&O::cmd1D, &M::K1D, "I игрок Вниз"},
        {&O::cmd1F, &M::K1F, "I игрок Огонь"}, {&O::cmd2U, &M::K2U, "II игрок Вверх"},
        {&O::cmd2D, &M::K2D, "II игрок Вниз"}, {&O::cmd2F, &M::K2F, "II игрок Огонь"},
    };
    open();
    for (const KeyButton& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ((opts().*b.button).caption(), b.caption);
        QTimer::singleShot(0, [this] { w.key(46, Qt::Key_L); }); // L for every one of them
        w.world.sound.played.clear();
        (opts().*b.button).click();
        EXPECT_EQ(w.game.frmStart.*b.member, 76);
        EXPECT_EQ(w.world.sound.played.size(), 2u); // the button's cue and the catcher's
    }
}

// The game on the real per-user store.
struct RealStoreGame : ::testing::Test {
    // The user's settings folder moves into `dir` before the store asks where it is.
    struct UserFolder {
        explicit UserFolder(const QTemporaryDir& dir) {
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
            QDir().mkpath(dir.path() + "/Drommel");
        }
    };
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString folder() const { return dir.path() + "/Drommel"; }
    void writeBehindTheGamesBack(const QByteArray& text) {
        QFile file(folder() + "/Drommel.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QByteArray onDisk() {
        QFile file(folder() + "/Drommel.ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    UserFolder userFolder{dir};
    VirtualClock clock;
    FakeDialogs dialogs;
    FakeKeys keys;
    FakeSound sound;
    ui::QtSettingsStore store;
    FakeSystem system;
    ui::Runtime runtime{clock, dialogs, keys, sound, store, system, nullptr};
    Game game{runtime};
};

TEST_F(RealStoreGame, ValueChangedOnDiskIsSeenAfterAReturnToTheMenu) {
    game.startUp();
    EXPECT_EQ(game.frmStart.K1F, 9);
    writeBehindTheGamesBack("[Controls]\nK1F=70\n");
    game.frmStart.obj().Opts.click();
    game.frmOpts.obj().Bk.click();
    EXPECT_EQ(game.frmStart.K1F, 70);
}

// As an ordinary user (the test list runs it so): the settings folder cannot be written.
TEST_F(RealStoreGame, UnwritableFolderFailedApplyLeavesTheOldValuesLive) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions; covered by the setpriv run";
    writeBehindTheGamesBack("[Game]\nStarOn=1\n");
    const QByteArray before = onDisk();
    game.startUp();
    game.frmStart.obj().Opts.click();
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
    OptionsObjects& o = game.frmOpts.obj();
    o.chkStr.click();
    o.Sv.click();
    const std::string caption = o.Bk.caption();
    o.Bk.click();
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], OptionsScreen::kNotSaved + store.location());
    EXPECT_EQ(caption, "Отмена");
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(game.frmStart.StarON, 1);
}

} // namespace
