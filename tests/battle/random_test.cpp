// The battle's generator: draws in [0, 1), spread evenly, and reseeds that never make two
// draws alike, also when they come in the same millisecond on the real clock.
#include "tests/battle/battle_fixture.h"
#include "ui/qt/qt_scheduler.h"
#include "ui/qt/qt_system.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace {

// The respawn's height from a draw: one of the sixty heights 1100 .. 7000.
int height(double draw) {
    return static_cast<int>(std::floor(draw * 60 + 1)) * 100 + 1000;
}

TEST(Random, DrawsStayWithinZeroAndOneAndSpreadEvenly) {
    battle::Random r;
    std::array<int, 60> perHeight{};
    double low = 1, high = 0, sum = 0;
    const int n = 60'000;
    for (int i = 0; i < n; ++i) {
        if (i % 3 == 0)
            r.reseed(45'000'000 + i / 3); // as often as a busy battle does
        const double d = r.rnd();
        low = std::min(low, d);
        high = std::max(high, d);
        sum += d;
        ++perHeight[(height(d) - 1100) / 100];
    }
    EXPECT_GE(low, 0);
    EXPECT_LT(high, 1);
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    for (int h = 0; h < 60; ++h) {
        SCOPED_TRACE(h);
        EXPECT_NEAR(perHeight[h], 1000, 150); // about five standard deviations
    }
}

TEST(Random, TwoReseedsInOneMillisecondStillGiveIndependentHeights) {
    battle::Random r;
    const int doubleKills = 6000;
    int alike = 0;
    for (int i = 0; i < doubleKills; ++i) {
        const std::int64_t now = 3'600'000 + 3100 * i;
        r.reseed(now);
        const int first = height(r.rnd());
        r.reseed(now);
        alike += first == height(r.rnd());
    }
    // One in sixty: about 100, with a standard deviation of about 10.
    EXPECT_GT(alike, 55);
    EXPECT_LT(alike, 145);
}

TEST(Random, TheSameClocksFromTheSameStartGiveTheSameDraws) {
    battle::Random a, b;
    for (std::int64_t t : {0, 1, 1, 86'399'999}) {
        a.reseed(t);
        b.reseed(t);
        EXPECT_EQ(a.rnd(), b.rnd());
    }
}

// The real generator, noting the clock of every reseed.
class WatchedRandom : public battle::Random {
public:
    void reseed(std::int64_t clockMs) override {
        reseeds.push_back(clockMs);
        Random::reseed(clockMs);
    }
    std::vector<std::int64_t> reseeds;
};

// The fakes, but the real clock.
class RealClockSystem : public FakeSystem {
public:
    std::int64_t clockMs() const override { return real.clockMs(); }
    ui::QtSystem real;
};

// A battle on Qt's timers and the time of day.
struct RealTimeBattle {
    ui::QtScheduler scheduler;
    FakeDialogs dialogs;
    FakeKeys keys;
    FakeSound sound;
    MemorySettings settings;
    RealClockSystem system;
    ui::Runtime runtime{scheduler, dialogs, keys, sound, settings, system, nullptr};
    Game game{runtime};
    battle::BattleScreen& b = game.frmGam;
    WatchedRandom* random = nullptr;

    explicit RealTimeBattle(int past) {
        auto r = std::make_unique<WatchedRandom>();
        r->Random::reseed(past); // each battle has had its own bonuses and respawns before
        random = r.get();
        b.setRandom(std::move(r));
        b.setPictures(standInPictures());
        settings.values["Game/StarOn"] = "2"; // the stars' scatter would reseed too
        game.startUp();
        startBattleForTwo(game, b.pictures().cannonRight, b.pictures().cannonLeft);
    }
    bool bothBack() const { return b.P[0].Alive != 0 && b.P[1].Alive != 0; }
};

TEST(RealClock, BothCannonsOfADoubleKillComeBackAtIndependentHeights) {
    const int battles = 30;
    std::vector<std::unique_ptr<RealTimeBattle>> all;
    for (int i = 0; i < battles; ++i)
        all.push_back(std::make_unique<RealTimeBattle>(i));
    for (auto& one : all) {
        one->b.applyShot(0, battle::kTrue);
        one->b.applyShot(1, battle::kTrue);
    }

    // Let the real event loop run until every cannon is back, or give up after six seconds.
    QEventLoop loop;
    QTimer deadline, check;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (std::all_of(all.begin(), all.end(), [](auto& one) { return one->bothBack(); }))
            loop.quit();
    });
    deadline.start(6000);
    check.start(20);
    loop.exec();

    int sameMillisecond = 0, alike = 0;
    std::set<double> heights;
    for (auto& one : all) {
        ASSERT_TRUE(one->bothBack());
        ASSERT_EQ(one->random->reseeds.size(), 2u);
        const double first = one->b.obj().pl[0].kavPly.top();
        const double second = one->b.obj().pl[1].kavPly.top();
        heights.insert(first);
        heights.insert(second);
        if (one->random->reseeds[0] != one->random->reseeds[1])
            continue;
        ++sameMillisecond;
        alike += first == second;
    }
    RecordProperty("sameMillisecond", sameMillisecond);
    RecordProperty("alike", alike);
    // Both respawn timers of a battle fall due together, so most pairs share their millisecond.
    EXPECT_GE(sameMillisecond, battles / 2);
    // One in sixty alike: about half a pair; five or more happen once in several thousand runs.
    EXPECT_LE(alike, 4);
    EXPECT_GE(heights.size(), 20u); // and the sixty heights spread over the screen
}

} // namespace
