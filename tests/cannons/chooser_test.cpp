// The cannon chooser: the list read on the first opening, the selection shown, the path handed
// back on "OK", and damaged files that neither stop nor fool it.
#include "app/declare.h"
#include "app/loading_notice.h"
#include "cannons/chooser.h"
#include "tests/cannons/cannon_file_bytes.h"
#include "tests/support/cannon_folder.h"
#include "ui/headless/fakes.h"
#include "ui/qt/qt_form_window.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

using cannon_bytes::cannonFile;

constexpr QRgb kRed = 0xffff0000, kPink = 0xffff8080, kBlue = 0xff0000ff, kSky = 0xff8080ff,
               kGreen = 0xff00ff00, kLime = 0xff80ff80;

struct ChooserFixture : ::testing::Test {
    CannonFolder folder;
    FakeWorld world;
    Game game{world.runtime};
    cannons::Chooser& dlg = game.frmDlg;

    ChooserFixture() {
        world.system.folder = folder.program();
        world.system.userFolder = folder.own();
    }
    cannons::ChooserObjects& o() { return dlg.obj(); }

    // Opens the chooser; while it waits, `player` acts (once) and then "OK" is clicked.
    std::string choose(const std::function<void()>& player = {}) {
        world.system.whileWaiting = [this, player] {
            EXPECT_TRUE(dlg.visible());
            if (player)
                player();
            o().cmdOK.click();
        };
        return game.ChooseCannonFile();
    }
    std::vector<std::string> cues() const { return world.sound.played; }
};

TEST_F(ChooserFixture, HasItsCaptionAndEveryObjectInItsPlace) {
    folder.add("a.kav", "Гаубица", "Тяжёлая", kRed, kPink);
    choose();
    EXPECT_EQ(dlg.design().caption, "Выбор пушки");
    EXPECT_EQ(dlg.design().clientWidth, 5370);
    EXPECT_EQ(dlg.design().clientHeight, 3525);
    EXPECT_FALSE(dlg.design().closable);
    const std::vector<std::pair<ui::Control*, ui::TwipRect>> places{
        {&o().dr, {0, 0, 2055, 2790}},        {&o().ds, {0, 2880, 2055, 315}},
        {&o().pctL, {4560, 120, 615, 615}},   {&o().pctR, {4560, 840, 615, 615}},
        {&o().cmdOK, {4440, 1680, 855, 255}}, {&o().txt, {1320, 2040, 255, 285}},
        {&o().txtPNm, {0, 3240, 2535, 285}},  {&o().txtANm, {2640, 3240, 2655, 285}},
        {&o().lstNms, {2160, 0, 2175, 3180}}};
    for (const auto& [control, rect] : places)
        EXPECT_EQ(control->rect(), rect) << control->name();
    EXPECT_EQ(o().cmdOK.caption(), "OK");
    EXPECT_FALSE(o().dr.enabled());
    EXPECT_FALSE(o().ds.enabled());
    EXPECT_FALSE(o().txt.visible());
    EXPECT_TRUE(o().txtPNm.visible());
    // The open folder under the folders above it, each one step further in.
    EXPECT_EQ(o().dr.items().front(), "/");
    const std::string& open = o().dr.items().back();
    EXPECT_EQ(open.substr(open.find_first_not_of(' ')), "Images");
    EXPECT_EQ(o().dr.listIndex(), o().dr.listCount() - 1);
    EXPECT_EQ(o().ds.items(), std::vector<std::string>{"/"});
}

TEST_F(ChooserFixture, ListsThePlayersOwnCannonsAfterTheShippedOnes) {
    folder.add("b.kav", "Мортира", "Старая", kBlue, kSky);
    folder.addOwn("a.kav", "Моя", kRed, kPink); // sorts first by name, yet comes after
    const std::string mine = folder.addOwn("c.kav", "Ещё моя", kGreen, kLime);
    const std::string path = choose([&] {
        EXPECT_EQ(o().lstNms.items(), (std::vector<std::string>{"Мортира", "Моя", "Ещё моя"}));
        o().lstNms.setListIndex(2);
        EXPECT_EQ(colourOf(o().pctL.picture()), kGreen);
    });
    EXPECT_EQ(path, mine);
}

TEST_F(ChooserFixture, AMissingOwnFolderIsNoError) {
    world.system.userFolder = folder.program() + "/nobody/Images";
    const std::string first = folder.add("b.kav", "Мортира", "Старая", kBlue, kSky);
    EXPECT_EQ(choose(), first);
    EXPECT_TRUE(world.dialogs.messages.empty());
}

TEST_F(ChooserFixture, FirstOpeningShowsAndSelectsTheFirstCannon) {
    const std::string first = folder.add("a.kav", "Гаубица", "Тяжёлая", kRed, kPink);
    folder.add("b.kav", "Мортира", "Старая", kBlue, kSky);
    folder.add("c.kav", "Пушка", "Лёгкая", kGreen, kLime);
    bool seen = false;
    const std::string path = choose([&] {
        seen = true;
        EXPECT_EQ(o().lstNms.items(), (std::vector<std::string>{"Гаубица", "Мортира", "Пушка"}));
        EXPECT_EQ(o().lstNms.listIndex(), 0);
        EXPECT_EQ(o().fl.listIndex, 0);
        EXPECT_EQ(colourOf(o().pctL.picture()), kRed);
        EXPECT_EQ(colourOf(o().pctR.picture()), kPink);
        EXPECT_EQ(o().txtPNm.text(), "Гаубица");
        EXPECT_EQ(o().txtANm.text(), "Тяжёлая");
        EXPECT_EQ(o().txt.text(), first);
        EXPECT_FALSE(game.frmMsg.visible()); // the notice is gone once the list stands
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(path, first); // confirmed without a click
    EXPECT_FALSE(dlg.visible());
    EXPECT_TRUE(dlg.loaded()); // hidden, not unloaded
    EXPECT_EQ(world.system.waits, 1);
    EXPECT_TRUE(world.dialogs.messages.empty());
}

TEST_F(ChooserFixture, LaterOpeningsReturnThePreviouslyConfirmedCannonWithoutReadingAgain) {
    folder.add("a.kav", "Гаубица", "", kRed, kPink);
    const std::string second = folder.add("b.kav", "Мортира", "", kBlue, kSky);
    EXPECT_EQ(choose([&] { o().lstNms.setListIndex(1); }), second);
    EXPECT_EQ(colourOf(o().pctL.picture()), kBlue);

    // Gone from the folder, yet the list is the one read on the first opening.
    std::remove(second.c_str());
    folder.add("0.kav", "Новая", "", kGreen, kLime);
    world.sound.played.clear();
    EXPECT_EQ(choose(), second);
    EXPECT_EQ(o().lstNms.items(), (std::vector<std::string>{"Гаубица", "Мортира"}));
    EXPECT_EQ(o().lstNms.listIndex(), 1);
    EXPECT_EQ(cues(), std::vector<std::string>{folder.program() + "/Sound/sel.wav"}); // OK only
}

TEST_F(ChooserFixture, TwoCannonsOfTheSameNameEachSelectTheirOwnFile) {
    const std::string a = folder.add("a.kav", "Близнец", "первый", kRed, kPink);
    const std::string b = folder.add("b.kav", "Близнец", "второй", kBlue, kSky);
    EXPECT_EQ(choose([&] { o().lstNms.setListIndex(1); }), b);
    EXPECT_EQ(o().lstNms.items(), (std::vector<std::string>{"Близнец", "Близнец"}));
    EXPECT_EQ(o().txtANm.text(), "второй");
    EXPECT_EQ(colourOf(o().pctR.picture()), kSky);
    EXPECT_EQ(choose([&] { o().lstNms.setListIndex(0); }), a);
    EXPECT_EQ(colourOf(o().pctR.picture()), kPink);
}

TEST_F(ChooserFixture, TheListFollowsTheFileNamesNotTheCannonNames) {
    folder.add("1.kav", "Я", "", kRed, kPink);
    folder.add("B.KAV", "Б", "", kBlue, kSky); // the extension in any case, letters regardless
    folder.add("a.kav", "В", "", kGreen, kLime);
    folder.add("notes.txt", "", "", kRed, kRed);
    choose();
    EXPECT_EQ(o().lstNms.items(), (std::vector<std::string>{"Я", "В", "Б"}));
    EXPECT_EQ(o().fl.files, (std::vector<std::string>{folder.path("1.kav"), folder.path("a.kav"),
                                                      folder.path("B.KAV")}));
}

TEST_F(ChooserFixture, TheFirstOpeningCountsInTheNoticeFileByFile) {
    for (const char* name : {"a.kav", "b.kav", "c.kav", "d.kav", "e.kav"})
        folder.add(name, name, "", kRed, kPink);
    // Each file is shown through its click, whose cue tells the moment.
    std::vector<std::string> notices;
    world.sound.onPlay = [&] {
        if (game.frmMsg.loaded())
            notices.push_back(game.frmMsg.visible() ? game.frmMsg.obj().lbl.caption() : "-");
    };
    choose();
    const std::string text = "Подождите, идет загрузка... (";
    EXPECT_EQ(notices,
              (std::vector<std::string>{text + "1/5)", text + "2/5)", text + "3/5)", text + "4/5)",
                                        text + "5/5)", text + "5/5)", text + "5/5)", "-"}));
    EXPECT_FALSE(game.frmMsg.visible());
    EXPECT_EQ(game.frmMsg.obj().lbl.caption(), "");
    EXPECT_GE(world.system.eventsLet, 5); // the notice is painted each time
}

TEST_F(ChooserFixture, TheFirstOpeningCuesOncePerFileAndTwiceForTheFinalSelection) {
    folder.add("a.kav", "А", "", kRed, kPink);
    folder.add("b.kav", "Б", "", kBlue, kSky);
    folder.add("c.kav", "В", "", kGreen, kLime);
    choose();
    const std::string sel = folder.program() + "/Sound/sel.wav";
    // three files, the names list and the file list for the first entry, then "OK"
    EXPECT_EQ(cues(), std::vector<std::string>(6, sel));
}

TEST_F(ChooserFixture, DamagedFilesAreListedAndSayWhatIsWrongWhenSelected) {
    const std::string good = folder.add("a.kav", "Гаубица", "Тяжёлая", kRed, kPink);
    // Whole names, then a picture part that is cut short.
    std::string bytes = cannons::EncodeCannon(
        {"Ржавая", "Битая", CannonFolder::icon(kBlue), CannonFolder::icon(kSky)});
    const std::string cut = folder.addBytes("b.kav", bytes.substr(0, bytes.size() - 100));
    // Not even the name is whole.
    const std::string broken = folder.addBytes("c.kav", std::string("\x40\0\0\0abc", 7));

    std::vector<std::string> whileOpen;
    const std::string path = choose([&] {
        EXPECT_TRUE(world.dialogs.messages.empty()); // the reading itself says nothing
        EXPECT_EQ(o().lstNms.items(), (std::vector<std::string>{"Гаубица", "Ржавая", "c.kav"}));
        for (int i : {1, 2}) {
            world.dialogs.messages.clear();
            o().lstNms.setListIndex(i);
            ASSERT_EQ(world.dialogs.messages.size(), 1u);
            EXPECT_NE(world.dialogs.messages[0].find(i == 1 ? "b.kav" : "c.kav"), std::string::npos)
                << world.dialogs.messages[0];
            EXPECT_TRUE(o().pctL.picture().isNone());
            EXPECT_TRUE(o().pctR.picture().isNone());
        }
        EXPECT_EQ(o().txtPNm.text(), ""); // c.kav has no name to show
        o().lstNms.setListIndex(1);
        EXPECT_EQ(o().txtPNm.text(), "Ржавая");
        EXPECT_EQ(o().txtANm.text(), "Битая");
    });
    EXPECT_EQ(path, cut); // what the player confirmed; the caller finds it cannot be loaded
    (void)good;
    (void)broken;
}

TEST_F(ChooserFixture, ADamagedFirstFileIsShownEmptyWithItsMessage) {
    folder.addBytes("a.kav", "");
    folder.add("b.kav", "Мортира", "", kBlue, kSky);
    choose();
    EXPECT_EQ(world.dialogs.messages.size(), 1u); // for the first entry shown, not per reading
    EXPECT_EQ(o().lstNms.items(), (std::vector<std::string>{"a.kav", "Мортира"}));
    EXPECT_TRUE(o().pctL.picture().isNone());
}

TEST_F(ChooserFixture, NoCannonFileIsACriticalErrorThatEndsTheProgram) {
    folder.add("readme.txt", "", "", kRed, kRed);
    folder.add("folder.kav", "", "", kRed, kRed);
    std::remove(folder.path("folder.kav").c_str());
    QDir(QString::fromStdString(folder.program())).mkpath("Images/folder.kav"); // not a file
    EXPECT_EQ(game.ChooseCannonFile(), "");
    EXPECT_EQ(world.dialogs.messages,
              std::vector<std::string>{"Критическая ошибка 13:\rнет файлов KAV!"});
    EXPECT_EQ(world.system.ended, 1);
    EXPECT_EQ(world.system.waits, 0);
    EXPECT_FALSE(dlg.visible());
}

TEST_F(ChooserFixture, AMissingImagesFolderIsTheSameCriticalError) {
    QDir(QString::fromStdString(folder.program() + "/Images")).removeRecursively();
    EXPECT_EQ(game.ChooseCannonFile(), "");
    EXPECT_EQ(world.system.ended, 1);
    EXPECT_EQ(world.dialogs.messages.size(), 1u);
}

TEST_F(ChooserFixture, TheWaitEndsOnlyWhenTheChooserIsHidden) {
    folder.add("a.kav", "А", "", kRed, kPink);
    int rounds = 0;
    world.system.whileWaiting = [&] {
        if (++rounds == 3)
            o().cmdOK.click();
    };
    game.ChooseCannonFile();
    EXPECT_EQ(rounds, 3);
    EXPECT_GE(world.system.wakes, 1); // hiding woke the wait
}

// What this process has read from files so far, as the kernel counts it.
std::uint64_t bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

using Clock = std::chrono::steady_clock;

// The first opening reads the names only: its cost follows what the list shows, not the size of
// the files. A name of megabytes is a damaged file, listed by its file name.
TEST_F(ChooserFixture, TheFirstOpeningReadsOnlyTheNamesHoweverLargeTheFiles) {
    const std::string longName = folder.addBytes(
        "0_long.kav", cannonFile(std::string(15 << 20, 'x'), "", CannonFolder::icon(kRed),
                                 CannonFolder::icon(kPink)));
    // 200 cannons of 16 MB each, their bytes after the pictures a hole in the file.
    for (int i = 1; i <= 200; ++i) {
        const std::string path = folder.add("big" + std::to_string(1000 + i) + ".kav",
                                            "Пушка " + std::to_string(i), "", kBlue, kSky);
        ASSERT_EQ(::truncate(path.c_str(), cannons::kMaxCannonFileBytes), 0);
    }
    const std::uint64_t readBefore = bytesRead();
    const auto start = Clock::now();
    const std::string path = choose([&] {
        ASSERT_EQ(o().lstNms.listCount(), 201);
        // (Compared as truth values: a failure would print a name of 15 MB.)
        EXPECT_TRUE(o().lstNms.items()[0] == "0_long.kav");
        EXPECT_TRUE(o().lstNms.items()[200] == "Пушка 200");
        // The first entry was shown with what is wrong with it, and is again when selected.
        ASSERT_EQ(world.dialogs.messages.size(), 1u);
        o().lstNms.setListIndex(0);
        ASSERT_EQ(world.dialogs.messages.size(), 2u);
        for (const std::string& message : world.dialogs.messages)
            EXPECT_NE(message.find("«0_long.kav»: имя пушки длиннее 256 байт"), std::string::npos)
                << message.substr(0, 200);
        EXPECT_TRUE(o().txtPNm.text().empty());
        o().lstNms.setListIndex(200);
    });
    const auto took = Clock::now() - start;
    const std::uint64_t read = bytesRead() - readBefore;
    EXPECT_EQ(path, folder.path("big1200.kav"));
    EXPECT_TRUE(o().txtPNm.text() == "Пушка 200");
    EXPECT_EQ(colourOf(o().pctL.picture()), kBlue);
    // Three whole files (the long name twice, one cannon of 16 MB), a few hundred bytes of
    // each other one: not the 6 GB of reading every file whole twice.
    EXPECT_LT(read, 64u << 20) << read;
    EXPECT_LT(took, std::chrono::seconds(1)); // a hang guard: it takes milliseconds
}

// A picture that would keep a decoder busy (a progressive JPEG repeating one scan) among the
// player's own cannons: the first opening costs what it costs without it, and selecting it
// says at once that the file is damaged.
TEST(ChooserShipped, AScanBombAmongTheCannonsCostsTheFirstOpeningNothing) {
    const char* source = std::getenv("DROMMEL_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "DROMMEL_SOURCE_DIR not set";
    // Opens the chooser on the shipped cannons and `own`, selects the last entry, confirms.
    auto firstOpening = [&](const std::string& own, std::vector<std::string>& messages) {
        FakeWorld world;
        world.system.folder = source;
        world.system.userFolder = own;
        Game game(world.runtime);
        world.system.whileWaiting = [&] {
            game.frmDlg.obj().lstNms.setListIndex(game.frmDlg.obj().lstNms.listCount() - 1);
            game.frmDlg.obj().cmdOK.click();
        };
        const auto start = Clock::now();
        game.ChooseCannonFile();
        const auto took = Clock::now() - start;
        messages = world.dialogs.messages;
        return took;
    };
    cannon_bytes::Folder empty, bomb;
    bomb.write("bomb.kav", cannonFile("Бомба", "", cannon_bytes::scanBombJpeg(1024, 20000),
                                      CannonFolder::icon(kRed)));
    std::vector<std::string> messages;
    const auto without = firstOpening(empty.path(""), messages);
    EXPECT_TRUE(messages.empty());
    const auto with = firstOpening(bomb.path(""), messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("«bomb.kav»: левая картинка не читается"), std::string::npos)
        << messages[0];
    // Generous: the two differ by the reading of one small file.
    EXPECT_LT(with, 2 * without + std::chrono::milliseconds(200));
}

TEST(ChooserWindow, RefusesTheWindowManagersClose) {
    CannonFolder folder;
    folder.add("a.kav", "А", "", kRed, kPink);
    ui::QtWindowSystem windows;
    FakeWorld world(&windows);
    windows.setRuntime(world.runtime);
    world.system.folder = folder.program();
    Game game(world.runtime);
    bool closed = true;
    world.system.whileWaiting = [&] {
        auto* window = static_cast<ui::QtFormWindow*>(game.frmDlg.window())->widget();
        ASSERT_TRUE(window->isVisible());
        closed = window->close();
        EXPECT_TRUE(window->isVisible());
        game.frmDlg.obj().cmdOK.click();
    };
    game.ChooseCannonFile();
    EXPECT_FALSE(closed);
}

} // namespace
