// The network screen from the main menu on two games joined by a wire: hosting shows where
// the friend should call and wakes nothing while it waits, joining starts the battle on both
// screens, the guest's keys move the right cannon on both, and "Exit" on one side brings both
// back to the main menu, the other with a message.
#include "tests/net/loop_network.h"

#include "app/cannon_picking.h"
#include "app/declare.h"
#include "app/main_menu.h"
#include "app/network_screen.h"
#include "battle/battle_screen.h"
#include "battle/stand_in_pictures.h"
#include "cannons/chooser.h"
#include "net/network_game.h"
#include "net/protocol.h"
#include "tests/support/cannon_folder.h"
#include "tests/support/picture_bytes.h"
#include "ui/headless/fakes.h"
#include "ui/model/pad_codes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Side {
    Side(Wire& w, const std::string& address) : network(w, address) {
        world.runtime.network = &network;
        game.frmGam.setPictures(standInPictures());
        game.startUp();
    }
    FakeWorld world;
    LoopNetwork network;
    Game game{world.runtime};
    NetworkScreen& screen() { return game.frmNet; }
    std::string status() { return screen().obj().lblStatus.caption(); }
    bool inBattle() { return game.CurrentForm == &game.frmGam; }
};

struct NetworkScreenTest : ::testing::Test {
    Wire wire;
    Side host{wire, "192.168.1.20"};
    Side guest{wire, "192.168.1.30"};

    void meet() {
        host.game.frmStart.obj().Mult.click();
        host.screen().obj().cmdHost.click();
        guest.game.frmStart.obj().Mult.click();
        guest.world.dialogs.answer = "192.168.1.20";
        guest.screen().obj().cmdJoin.click();
        wire.pump(200);
    }
};

TEST_F(NetworkScreenTest, AHostWaitsWithItsAddressAndPortAndNoTick) {
    host.game.frmStart.obj().Mult.click();
    ASSERT_EQ(host.game.CurrentForm, &host.game.frmNet);
    EXPECT_FALSE(host.network.open()) << "a socket before the player asked for one";
    host.screen().obj().cmdHost.click();
    EXPECT_TRUE(host.network.open());
    EXPECT_FALSE(host.network.ticking);
    EXPECT_EQ(host.status(), "Ждём соперника. Адрес: 192.168.1.20, порт " +
                                 std::to_string(net::kDefaultPort) + " (UDP)");
    host.screen().obj().cmdBack.click();
    EXPECT_FALSE(host.network.open());
    EXPECT_EQ(host.game.CurrentForm, &host.game.frmStart);
}

TEST_F(NetworkScreenTest, APortInUseIsSaid) {
    host.network.busyPort = net::kDefaultPort;
    host.game.frmStart.obj().Mult.click();
    host.screen().obj().cmdHost.click();
    EXPECT_FALSE(host.network.open());
    EXPECT_NE(host.status().find("Порт занят"), std::string::npos);
}

TEST_F(NetworkScreenTest, AnAddressThatCannotBeIsSaidAndNothingOpens) {
    guest.game.frmStart.obj().Mult.click();
    guest.world.dialogs.answer = "[::1]:4000";
    guest.screen().obj().cmdJoin.click();
    EXPECT_FALSE(guest.network.open());
    EXPECT_NE(guest.status().find("IPv6"), std::string::npos);
}

// A call that cannot be made is said on the network screen, whose network is closed again;
// the next call works.
TEST_F(NetworkScreenTest, ACallThatCannotBeMadeIsSaidAndTheNextOneWorks) {
    const struct {
        const char* address;
        const char* status;
    } cases[] = {
        {"192.168.1.99", "Не удалось подключиться"},
        {"nobody.example", "Адрес не найден: nobody.example"},
    };
    host.game.frmStart.obj().Mult.click();
    host.screen().obj().cmdHost.click();
    guest.game.frmStart.obj().Mult.click();
    for (const auto& c : cases) {
        guest.world.dialogs.answer = c.address;
        guest.screen().obj().cmdJoin.click();
        EXPECT_TRUE(guest.network.open()) << c.address;
        wire.pump(100);
        EXPECT_EQ(guest.status(), c.status);
        EXPECT_FALSE(guest.network.open()) << c.address;
        EXPECT_EQ(guest.game.CurrentForm, &guest.game.frmNet) << c.address;
    }
    guest.world.dialogs.answer = "192.168.1.20";
    guest.screen().obj().cmdJoin.click();
    wire.pump(200);
    EXPECT_TRUE(host.inBattle() && guest.inBattle());
}

TEST_F(NetworkScreenTest, JoiningStartsTheBattleOnBothScreensWithTheGuestAtTheRight) {
    meet();
    ASSERT_TRUE(host.inBattle());
    ASSERT_TRUE(guest.inBattle());
    EXPECT_TRUE(host.network.ticking && guest.network.ticking);
    // Neither side chose a cannon: both see the battle's own pictures, never none.
    for (Side* s : {&host, &guest})
        for (int p = 0; p < 2; ++p)
            EXPECT_FALSE(s->game.frmGam.obj().pl[p].kavPly.picture().isNone());
    // The guest steers with its own player-1 keys; the right cannon goes up on both screens.
    const double top = host.game.frmGam.obj().pl[1].kavPly.top();
    guest.world.keys.press(87); // W, its player-1 up
    wire.pump(1000);
    guest.world.keys.release(87);
    wire.pump(500);
    EXPECT_LT(host.game.frmGam.obj().pl[1].kavPly.top(), top - 500);
    EXPECT_EQ(host.game.frmGam.obj().pl[1].kavPly.top(),
              guest.game.frmGam.obj().pl[1].kavPly.top());
    EXPECT_EQ(host.game.frmGam.obj().pl[0].kavPly.top(), 1005);
    // Each side asks for its next tick within the coming frame, never for a moment past.
    for (Side* s : {&host, &guest}) {
        EXPECT_GT(s->network.askedTickAt, wire.now - 5);
        EXPECT_LE(s->network.askedTickAt, wire.now + 50);
    }
}

// Each computer's player also steers with the first pad there, whichever side they play.
TEST_F(NetworkScreenTest, TheGuestsFirstPadSteersTheRightCannonOnBothScreens) {
    meet();
    ASSERT_TRUE(host.inBattle() && guest.inBattle());
    const double top = host.game.frmGam.obj().pl[1].kavPly.top();
    const std::int32_t up = ui::pad::code(0, ui::pad::Up); // the D-pad
    guest.world.keys.press(up);
    wire.pump(1000);
    guest.world.keys.release(up);
    wire.pump(500);
    EXPECT_LT(host.game.frmGam.obj().pl[1].kavPly.top(), top - 500);
    EXPECT_EQ(host.game.frmGam.obj().pl[1].kavPly.top(),
              guest.game.frmGam.obj().pl[1].kavPly.top());
}

TEST_F(NetworkScreenTest, AGameHostedOnTheLocalNetworkIsListedAndJoinedFromTheList) {
    host.game.frmStart.obj().Mult.click();
    host.screen().obj().cmdHost.click();
    guest.network.echoes = 2; // asked on two networks, the host heard on both
    guest.game.frmStart.obj().Mult.click();
    EXPECT_TRUE(guest.network.looking);
    wire.pump(20);
    ui::ListBox& list = guest.screen().obj().lstGames;
    ASSERT_EQ(list.items(), std::vector<std::string>{"Дроммели — 192.168.1.20:" +
                                                     std::to_string(net::kDefaultPort)});
    // Asked again, the list starts afresh.
    guest.screen().obj().cmdFind.click();
    wire.pump(20);
    EXPECT_EQ(list.listCount(), 1);
    list.setListIndex(0);
    wire.pump(200);
    EXPECT_TRUE(host.inBattle());
    EXPECT_TRUE(guest.inBattle());
    EXPECT_FALSE(guest.network.looking);
}

TEST_F(NetworkScreenTest, EachSideSeesTheOthersCannonAndAPictureThatIsNoneIsTheBattlesOwn) {
    // The host's cannon: a 24-pixel picture facing right; the guest's: bytes no reader takes.
    host.screen().network().setOwnCannon("Хозяйская", pngBytes(24, 24, 0xff00ff00),
                                         pngBytes(24, 24, 0xff0000ff));
    guest.screen().network().setOwnCannon("Гостевая", "junk", "not a picture either");
    meet();
    ASSERT_TRUE(host.inBattle() && guest.inBattle());
    for (Side* s : {&host, &guest}) {
        const ui::Picture left = s->game.frmGam.obj().pl[0].kavPly.picture();
        const ui::Picture right = s->game.frmGam.obj().pl[1].kavPly.picture();
        EXPECT_EQ(left.widthPx(), 24);
        EXPECT_FALSE(right.isNone());
        EXPECT_EQ(right, s->game.frmGam.pictures().cannonLeft);
        // A respawn puts the same pictures back.
        EXPECT_EQ(s->game.frmGam.obj().pl[0].store.picture().widthPx(), 24);
    }
}

// "..." reads the cannon as every screen's "..." does: a file whose right picture no reader
// takes is refused whole, with its name and the usual message, and nothing is sent for it.
TEST_F(NetworkScreenTest, OwnCannonIsPickedAndCheckedAsEveryCannonFile) {
    CannonFolder folder;
    folder.add("good.kav", "Гаубица", "", 0xffff0000, 0xffff8080);
    folder.addBytes("bad.kav", cannons::EncodeCannon(
                                   {"Битая", "", CannonFolder::icon(0xff0000ff), "not a picture"}));
    host.world.system.folder = folder.program();
    auto pick = [&](const std::string& name) {
        host.world.system.whileWaiting = [&, name] {
            const auto& items = host.game.frmDlg.obj().lstNms.items();
            const auto at = std::find(items.begin(), items.end(), name);
            ASSERT_NE(at, items.end()) << name;
            host.game.frmDlg.obj().lstNms.setListIndex(int(at - items.begin()));
            host.game.frmDlg.obj().cmdOK.click();
        };
        host.screen().obj().cmdBrw.click();
    };
    host.game.frmStart.obj().Mult.click();
    const ui::Picture before = host.screen().obj().pctKav.picture();
    pick("Битая");
    // The chooser says what is wrong as the file is selected; the pick itself says it last.
    ASSERT_FALSE(host.world.dialogs.messages.empty());
    EXPECT_NE(host.world.dialogs.messages.back().find("bad.kav"), std::string::npos);
    EXPECT_NE(host.world.dialogs.messages.back().find(kCannonKept), std::string::npos);
    EXPECT_EQ(host.screen().obj().pctKav.picture(), before);
    host.world.dialogs.messages.clear();
    pick("Гаубица");
    EXPECT_TRUE(host.world.dialogs.messages.empty());
    EXPECT_EQ(colourOf(host.screen().obj().pctKav.picture()), 0xffff0000);
    meet();
    ASSERT_TRUE(guest.inBattle());
    EXPECT_EQ(colourOf(guest.game.frmGam.obj().pl[0].kavPly.picture()), 0xffff0000);
}

TEST_F(NetworkScreenTest, APictureOverItsBoundIsNotSentAndTheOtherSideShowsTheBattlesOwn) {
    host.screen().network().setOwnCannon(
        "Большая", pngBytes(24, 24, 0xff00ff00) + std::string(net::kMaxPictureBytes, '\0'), "");
    meet();
    ASSERT_TRUE(guest.inBattle());
    EXPECT_EQ(guest.game.frmGam.obj().pl[0].kavPly.picture(),
              guest.game.frmGam.pictures().cannonRight);
}

// Both games say another version in their hellos: neither begins the battle, and each
// network screen names the other's version and its own.
TEST_F(NetworkScreenTest, AnotherVersionIsSaidOnBothScreensAndNoBattleBegins) {
    const auto otherVersion = [](std::vector<std::uint8_t>& bytes) {
        net::Decoded d = net::decode(bytes);
        if (auto* hello = std::get_if<net::Hello>(&d.message); d.ok() && hello) {
            hello->version = "99.0.0";
            bytes = net::encode(*hello);
        }
    };
    host.network.rewrite = guest.network.rewrite = otherVersion;
    meet();
    wire.pump(1000);
    for (Side* s : {&host, &guest}) {
        EXPECT_EQ(s->game.CurrentForm, &s->game.frmNet);
        EXPECT_EQ(s->status().rfind("У соперника другая версия игры: 99.0.0 (у вас ", 0), 0u)
            << s->status();
        EXPECT_FALSE(s->network.open());
        EXPECT_TRUE(s->world.dialogs.messages.empty());
    }
}

// The host's window closed: its program ends, and the guest hears first that the host left.
TEST_F(NetworkScreenTest, LeavingTheProgramInBattleIsHeardAsLeavingTheBattle) {
    meet();
    ASSERT_TRUE(host.inBattle() && guest.inBattle());
    host.screen().network().leave();
    EXPECT_FALSE(host.network.open());
    wire.pump(100);
    EXPECT_EQ(guest.game.CurrentForm, &guest.game.frmStart);
    EXPECT_EQ(guest.world.dialogs.messages, std::vector<std::string>{"Соперник вышел из боя"});
}

TEST_F(NetworkScreenTest, ExitOnTheHostBringsBothBackTheGuestWithTheMessage) {
    meet();
    ASSERT_TRUE(host.inBattle() && guest.inBattle());
    host.game.frmGam.obj().Bck.click();
    wire.pump(100);
    EXPECT_EQ(host.game.CurrentForm, &host.game.frmStart);
    EXPECT_TRUE(host.world.dialogs.messages.empty());
    EXPECT_EQ(guest.game.CurrentForm, &guest.game.frmStart);
    EXPECT_EQ(guest.world.dialogs.messages, std::vector<std::string>{"Соперник вышел из боя"});
    for (Side* s : {&host, &guest}) {
        EXPECT_FALSE(s->network.open());
        EXPECT_FALSE(s->network.ticking);
        // The stored settings are back in the menu's members, not the battle's.
        EXPECT_EQ(s->game.frmStart.K1U, 87);
    }
}

} // namespace
