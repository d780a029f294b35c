// Two games in one process, each with its own battle, playing one network battle over a
// simulated line on virtual clocks: scripted pilots at both ends, the two battles compared at
// every checksum, and the ways a network battle ends.
#include "tests/net/sim_link.h"

#include "app/declare.h"
#include "app/main_menu.h"
#include "battle/battle_screen.h"
#include "battle/scripted_pilot.h"
#include "battle/stand_in_pictures.h"
#include "net/network_battle.h"
#include "net/session.h"
#include "ui/headless/fakes.h"
#include "ui/model/error_policy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::int64_t kMinute = 60'000;
constexpr int kServiceMs = 5; // how often each game looks at the network

// One computer: a game on stand-ins, its player a scripted pilot at its own player-1 keys.
struct Computer {
    Computer(SimNetwork& n, int side, bool stars) : line(n, side), side(side) {
        world.settings.values["Game/StarOn"] = stars ? "1" : "2";
        world.settings.values["Game/Sound"] = stars ? "2" : "1";
        game.frmGam.setPictures(standInPictures());
        game.startUp();
        n.receivers[side] = [this](const net::Decoded& d, std::int64_t at) {
            if (session)
                session->receive(d, at);
        };
    }

    void connect(std::int64_t now, net::HostTerms terms) {
        session = std::make_unique<net::Session>(
            line, side, net::Hello{version, side == 0 ? "Хозяин" : "Гость", {}, {}}, terms, now,
            [this](const net::Start& t, const net::Hello&) {
                ++begun;
                return begin(t);
            },
            [this](net::Ending e) {
                ending = e;
                endedAt = line_now ? *line_now : 0;
                battle.end(e, session->message());
            });
    }

    net::Lockstep::Hooks begin(net::Start terms) {
        terms.seed += seedSkew;
        battle::BattleScreen& b = game.frmGam;
        net::Lockstep::Hooks hooks = battle.begin(
            terms, b.pictures().cannonRight, b.pictures().cannonLeft, [this] { session->quit(); },
            side);
        pilot = std::make_unique<ScriptedPilot>(b, world.keys, world.clock,
                                                ScriptedPilot::Keys{87, 83, 9}, 11 + side, side);
        auto sum = hooks.checksum;
        hooks.checksum = [this, sum] {
            const std::uint64_t v = sum();
            sums[world.clock.now()] = v;
            return v;
        };
        return hooks;
    }

    int points(int p) { return std::stoi(game.frmGam.obj().pl[p].scrPly.caption()); }

    FakeWorld world;
    Game game{world.runtime};
    net::NetworkBattle battle{game, world.clock, world.keys};
    SimNetwork::End line;
    int side;
    std::unique_ptr<net::Session> session;
    std::unique_ptr<ScriptedPilot> pilot;
    std::map<std::int64_t, std::uint64_t> sums; // by battle time
    net::Ending ending = net::Ending::kNone;
    std::int64_t endedAt = -1;
    const std::int64_t* line_now = nullptr;
    std::uint64_t seedSkew = 0;
    std::string version = "0.3.0"; // the game's, said in the hello
    int begun = 0;                 // battles begun
};

struct NetworkDuel : ::testing::Test {
    explicit NetworkDuel(LineConditions c = {}) : line(c) {}

    void SetUp() override {
        ui::setErrorReporter([](const std::string& what) { throw std::runtime_error(what); });
        host.line_now = guest.line_now = &line.now;
    }
    void TearDown() override { ui::setErrorReporter(nullptr); }

    void connect() {
        host.connect(line.now, {0xD0D0CACA, 1, 1});
        guest.connect(line.now, {});
    }
    // Runs both games and the line up to `until`, or until both battles have ended.
    void runUntil(std::int64_t until) {
        for (; line.now < until; line.now += kServiceMs) {
            line.deliverUntil(line.now);
            for (Computer* c : {&host, &guest})
                c->session->service(line.now);
            if (host.ending != net::Ending::kNone && guest.ending != net::Ending::kNone)
                return;
        }
    }
    bool inBattle(Computer& c) { return c.game.CurrentForm == &c.game.frmGam; }

    SimNetwork line;
    Computer host{line, 0, true};
    Computer guest{line, 1, false};
};

struct BadLine : NetworkDuel {
    // 100 ms round trip, 20 ms jitter, 2 % loss, doubled and overtaken packets.
    BadLine()
        : NetworkDuel(
              {.delayMs = 50, .jitterMs = 20, .loss = 0.02, .doubled = 0.01, .held = 0.01}) {}
};

TEST_F(BadLine, AnHourOfBattleIsTheSameOnBothScreensAtEveryChecksum) {
    connect();
    runUntil(60 * kMinute);
    ASSERT_EQ(host.ending, net::Ending::kNone);
    ASSERT_EQ(guest.ending, net::Ending::kNone);
    ASSERT_TRUE(inBattle(host) && inBattle(guest));
    // Every second of battle time summed up on both sides, and every sum the same.
    EXPECT_GE(host.sums.size(), 3590u);
    std::size_t compared = 0;
    for (const auto& [at, sum] : host.sums) {
        const auto other = guest.sums.find(at);
        if (other == guest.sums.end())
            continue;
        ASSERT_EQ(sum, other->second) << "at " << at << " ms of battle";
        ++compared;
    }
    EXPECT_GE(compared, 3590u);
    EXPECT_GE(host.session->lockstep()->checksumsCompared(), 3580);
    // A battle was fought: both scored, and the scores agree.
    for (int p = 0; p < 2; ++p) {
        EXPECT_GT(host.points(p), 10) << p;
        EXPECT_EQ(host.points(p), guest.points(p)) << p;
    }
    // No stall over 150 ms more than once a minute; the keys' traffic small.
    for (Computer* c : {&host, &guest})
        EXPECT_LE(c->session->lockstep()->stalls(), 60) << c->side;
    for (int s = 0; s < 2; ++s)
        EXPECT_LT(line.bytesSent[s] / (60 * 60), 4096) << "bytes per second from side " << s;
    std::printf("stalls %lld / %lld, longest wait %lld ms, bytes/s %lld / %lld\n",
                host.session->lockstep()->stalls(), guest.session->lockstep()->stalls(),
                static_cast<long long>(host.session->lockstep()->longestWaitMs()),
                line.bytesSent[0] / 3600, line.bytesSent[1] / 3600);
}

// Each game is woken only when it asks (its next frame, its keys to send again) or when a
// packet reaches it, as the real network serves it: on a line that keeps its time no frame
// ever runs late, since a late frame adds its lateness to every key's way to the screen.
TEST_F(NetworkDuel, WokenOnlyWhenItAsksOrAPacketComesNoFrameRunsLate) {
    line.line = {.delayMs = 50, .jitterMs = 20};
    for (Computer* c : {&host, &guest}) {
        // A packet is served as it comes, as the real network does.
        line.receivers[c->side] = [c, deliver = line.receivers[c->side]](const net::Decoded& d,
                                                                         std::int64_t at) {
            deliver(d, at);
            c->session->service(at);
        };
    }
    connect();
    std::int64_t wake[2] = {0, 0};
    long long wakes = 0;
    while (line.now < kMinute) {
        line.now = std::min({wake[0], wake[1], line.nextArrival()});
        line.deliverUntil(line.now);
        for (Computer* c : {&host, &guest}) {
            if (wake[c->side] <= line.now) {
                c->session->service(line.now);
                ++wakes;
            }
            // Before the battle only the silence is watched: the transport's beat will do.
            const std::int64_t due = c->session->nextDueMs(line.now);
            wake[c->side] = due >= 0 ? due : line.now + 25;
            ASSERT_GT(wake[c->side], line.now) << "a wake that is already due never sleeps";
        }
    }
    for (Computer* c : {&host, &guest}) {
        const net::Lockstep* l = c->session->lockstep();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(c->ending, net::Ending::kNone) << c->side;
        EXPECT_GE(l->frames(), kMinute / net::kFrameMs - 5) << c->side;
        EXPECT_EQ(l->longestWaitMs(), 0) << c->side;
        EXPECT_GE(l->checksumsCompared(), 58) << c->side;
    }
    // About one wake a frame for each side, besides the packets.
    EXPECT_LE(wakes, 2 * (kMinute / net::kFrameMs) + 100);
}

TEST_F(BadLine, TwoBattlesThatDifferAreStoppedWithAMessageOnBothSides) {
    guest.seedSkew = 1; // the guest's draws go their own way
    connect();
    runUntil(kMinute);
    for (Computer* c : {&host, &guest}) {
        EXPECT_EQ(c->ending, net::Ending::kMismatch) << c->side;
        EXPECT_EQ(c->game.CurrentForm, &c->game.frmStart) << c->side;
        ASSERT_EQ(c->world.dialogs.messages.size(), 1u) << c->side;
        EXPECT_EQ(c->world.dialogs.messages[0],
                  "Бой на двух компьютерах разошёлся: сверка не сошлась");
    }
}

TEST_F(BadLine, ALineDownForSixSecondsEndsBothBattlesWithinFiveSeconds) {
    line.line.downFrom = 20'000;
    line.line.downUntil = 26'000;
    connect();
    runUntil(kMinute);
    for (Computer* c : {&host, &guest}) {
        EXPECT_EQ(c->ending, net::Ending::kLost) << c->side;
        EXPECT_GT(c->endedAt, 20'000) << c->side;
        EXPECT_LE(c->endedAt, 25'000) << c->side;
        EXPECT_EQ(c->game.CurrentForm, &c->game.frmStart) << c->side;
        EXPECT_EQ(c->world.dialogs.messages, std::vector<std::string>{"Соединение потеряно"});
    }
}

TEST_F(BadLine, ALineDownForOneSecondOnlyHoldsTheBattleUp) {
    line.line.downFrom = 20'000;
    line.line.downUntil = 21'000;
    connect();
    runUntil(kMinute);
    EXPECT_EQ(host.ending, net::Ending::kNone);
    EXPECT_EQ(guest.ending, net::Ending::kNone);
    EXPECT_GE(host.session->lockstep()->checksumsCompared(), 55);
}

TEST_F(BadLine, APauseKeyOnOneSidePausesBothAndSaysWhoAndEitherGoesOn) {
    guest.game.frmStart.K1F = 27; // the guest fires with Esc
    connect();
    runUntil(10'000);
    battle::BattleScreen& h = host.game.frmGam;
    battle::BattleScreen& g = guest.game.frmGam;
    // Esc, the guest's own fire key, pauses nothing; Pause/Break pauses.
    g.keyDown(27);
    runUntil(10'500);
    EXPECT_FALSE(h.networkPaused());
    g.keyDown(0x13);
    runUntil(11'000);
    for (battle::BattleScreen* b : {&h, &g}) {
        EXPECT_TRUE(b->networkPaused());
        EXPECT_TRUE(b->obj().lblPause.visible());
    }
    EXPECT_EQ(h.caption(), "Дроммели: Бой — Пауза (соперник)");
    EXPECT_EQ(g.caption(), "Дроммели: Бой — Пауза (вы)");
    // Both stand still at the same battle time while the frames go on.
    const std::int64_t at = host.world.clock.now();
    runUntil(20'000);
    EXPECT_EQ(host.world.clock.now(), at);
    EXPECT_EQ(guest.world.clock.now(), at);
    EXPECT_EQ(host.ending, net::Ending::kNone);
    // A click on the host's battle goes on, for both.
    h.mouseUp(1, 100, 100);
    runUntil(22'000);
    for (battle::BattleScreen* b : {&h, &g}) {
        EXPECT_FALSE(b->networkPaused());
        EXPECT_FALSE(b->obj().lblPause.visible());
        EXPECT_EQ(b->caption(), "Дроммели: Бой");
    }
    EXPECT_GT(host.world.clock.now(), at);
    runUntil(40'000);
    EXPECT_EQ(host.ending, net::Ending::kNone);
    EXPECT_GE(host.session->lockstep()->checksumsCompared(), 35);
}

TEST_F(BadLine, ExitOnOneSideEndsTheBattleOnTheOtherWithAMessage) {
    connect();
    runUntil(10'000);
    ASSERT_TRUE(inBattle(guest));
    // One side cannot stand still alone, and there is no cheat console.
    battle::BattleScreen& b = guest.game.frmGam;
    b.pauseBattle();
    EXPECT_FALSE(b.paused());
    b.obj().Bck.onEggClick();
    EXPECT_TRUE(guest.world.dialogs.prompts.empty());
    b.obj().Bck.click();
    const std::int64_t left = line.now;
    runUntil(20'000);
    EXPECT_EQ(guest.ending, net::Ending::kQuit);
    EXPECT_EQ(guest.game.CurrentForm, &guest.game.frmStart);
    EXPECT_TRUE(guest.world.dialogs.messages.empty());
    EXPECT_EQ(host.ending, net::Ending::kPeerQuit);
    EXPECT_LE(host.endedAt - left, 1000);
    EXPECT_EQ(host.game.CurrentForm, &host.game.frmStart);
    EXPECT_EQ(host.world.dialogs.messages, std::vector<std::string>{"Соперник вышел из боя"});
}

// Two versions of the game may play by different rules: they part before any battle, each
// told both versions, whichever protocol the other speaks (its version read when it can be).
TEST_F(NetworkDuel, AnotherVersionIsNamedOnBothSidesAndNoBattleBegins) {
    struct Case {
        const char* what;
        std::string guestVersion;
        int guestProtocol;      // as the guest's packets say
        bool unreadableVersion; // the guest's hello of another protocol cut after its head
        std::string toHost, toGuest;
    };
    const std::string plain = "У соперника другая версия игры";
    const Case cases[] = {
        {"another version", "0.4.0", net::kProtocol, false, plain + ": 0.4.0 (у вас 0.3.0)",
         plain + ": 0.3.0 (у вас 0.4.0)"},
        {"another version and protocol", "0.4.0", net::kProtocol + 1, false,
         plain + ": 0.4.0 (у вас 0.3.0)", plain + ": 0.3.0 (у вас 0.4.0)"},
        {"another protocol, the version unread", "0.4.0", net::kProtocol + 1, true, plain,
         plain + ": 0.3.0 (у вас 0.4.0)"},
        {"another protocol, the same version", "0.3.0", net::kProtocol + 1, false, plain, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimNetwork line{{}};
        Computer host{line, 0, true};
        Computer guest{line, 1, false};
        guest.version = c.guestVersion;
        line.tamper = [&c](int from, std::vector<std::uint8_t>& bytes) {
            if (from != 1)
                return;
            bytes[2] = static_cast<std::uint8_t>(c.guestProtocol);
            if (c.unreadableVersion && bytes[3] == 1)
                bytes.resize(5);
        };
        host.connect(line.now, {0xD0D0CACA, 1, 1});
        guest.connect(line.now, {});
        for (; line.now < 10'000; line.now += kServiceMs) {
            line.deliverUntil(line.now);
            host.session->service(line.now);
            guest.session->service(line.now);
        }
        for (Computer* side : {&host, &guest}) {
            EXPECT_EQ(side->ending, net::Ending::kOtherVersion) << side->side;
            EXPECT_EQ(side->begun, 0) << side->side;
            EXPECT_FALSE(side->session->started()) << side->side;
            EXPECT_NE(side->game.CurrentForm, &side->game.frmGam) << side->side;
        }
        EXPECT_EQ(host.world.dialogs.messages, std::vector<std::string>{c.toHost});
        EXPECT_EQ(guest.world.dialogs.messages, std::vector<std::string>{c.toGuest});
    }
}

TEST_F(BadLine, JunkAndReplayedPacketsLeaveTheBattleAsItWas) {
    std::vector<std::vector<std::uint8_t>> heard;
    line.tamper = [&heard](int from, std::vector<std::uint8_t>& bytes) {
        if (from == 1 && bytes[3] == 3 && heard.size() < 200)
            heard.push_back(bytes);
    };
    connect();
    std::uint64_t junk = 1;
    for (std::int64_t t = 0; t < kMinute; t += 100) {
        runUntil(t);
        // A hundred packets every 100 ms: random bytes, some with our head, and old keys again.
        for (int i = 0; i < 100; ++i) {
            junk = junk * 6364136223846793005ull + 1442695040888963407ull;
            std::vector<std::uint8_t> bytes(1 + junk % 90);
            for (std::size_t k = 0; k < bytes.size(); ++k)
                bytes[k] = static_cast<std::uint8_t>(junk >> (k % 56));
            if (i % 3 == 0 && bytes.size() >= 4) {
                bytes[0] = 'D';
                bytes[1] = 'M';
                bytes[2] = net::kProtocol;
                bytes[3] = static_cast<std::uint8_t>(3 + i % 2); // keys or a checksum
            }
            line.inject(0, i % 5 == 0 && !heard.empty() ? heard[junk % heard.size()] : bytes,
                        line.now);
        }
        // A hello of another version, once the battle runs, is noise too.
        if (host.session->started())
            line.inject(0, {'D', 'M', net::kProtocol + 1, 1, 0, 0}, line.now);
    }
    EXPECT_EQ(host.ending, net::Ending::kNone);
    EXPECT_EQ(guest.ending, net::Ending::kNone);
    EXPECT_GE(host.session->lockstep()->checksumsCompared(), 55);
}

// A short battle whose packets the fuzzer takes as seeds (DROMMEL_RECORD_PACKETS names where).
TEST_F(BadLine, RecordedShortBattleEndsAlikeOnBothSides) {
    connect();
    runUntil(20'000);
    guest.game.frmGam.obj().Bck.click();
    runUntil(25'000);
    EXPECT_EQ(host.ending, net::Ending::kPeerQuit);
    ASSERT_FALSE(host.sums.empty());
    for (const auto& [at, sum] : guest.sums) {
        if (host.sums.count(at)) {
            EXPECT_EQ(host.sums[at], sum) << at;
        }
    }
}

} // namespace
