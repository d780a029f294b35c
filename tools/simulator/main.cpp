// drommel-sim: battles against the computer at each level, run headless on a virtual clock,
// with the battle's rules checked after every tick. Prints the points per simulated minute
// and how fast the simulation runs. Exits with 1 when a rule breaks or a check fails.
#include "tools/simulator/duel.h"
#include "tools/simulator/watch.h"
#include "ui/headless/virtual_clock.h"
#include "ui/model/error_policy.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Indexed by level number, so the empty first entry keeps levels 1 to 3 at indices 1 to 3; the
// name ends each result row.
const char* const kLevelNames[] = {"", "Ламер", "Юзер", "Профи"};

struct Options {
    double minutes = 60; // simulated, per level
    std::uint64_t seed = 1;
    // The default of 0 never fails the speed check, since a measured speed is never negative.
    double minSpeed = 0; // simulated seconds per real second, below which the run fails
};

const char* const kUsage =
    "usage: drommel-sim [--minutes M] [--seed S] [--min-speed X]\n"
    "  --minutes M     simulated minutes per level (default 60)\n"
    "  --seed S        fixes the scripted player and the battle's draws (default 1)\n"
    "  --min-speed X   fail when slower than X simulated seconds per real second\n"
    "  --help          print this and exit\n";

[[noreturn]] void usage(const char* message) {
    std::fprintf(stderr, "drommel-sim: %s\n%s", message, kUsage);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // value() advances i past the value it returns, so the loop does not read that value again
        // as an option; with nothing left after the option, it exits through usage with status 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage(("missing value after " + arg).c_str());
            return argv[++i];
        };
        // std::stod and std::stoull signal unparsable or out-of-range text with invalid_argument
        // or out_of_range, both logic_error, and this turns either into a usage error.
        try {
            if (arg == "--help") {
                std::fputs(kUsage, stdout);
                std::exit(0);
            } else if (arg == "--minutes")
                o.minutes = std::stod(value());
            else if (arg == "--seed")
                o.seed = std::stoull(value());
            else if (arg == "--min-speed")
                o.minSpeed = std::stod(value());
            else
                usage(("unknown argument " + arg).c_str());
        } catch (const std::logic_error&) {
            usage(("bad value for " + arg).c_str());
        }
    }
    // Written as !(minutes > 0) so that a NaN from stod("nan") is rejected too; the upper bound
    // keeps minutes * 60'000 well inside int64 range.
    if (!(o.minutes > 0) || o.minutes > 1e6)
        usage("--minutes must be above 0");
    return o;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "drommel-sim: FAILED: %s\n", what.c_str());
    std::exit(1);
}

struct LevelResult {
    int humanPoints, computerPoints;
    long long humanDeaths, computerDeaths;
    long long doubleKills, backAlike;
};

// Each level gets a fresh clock and duel, so every level starts at time 0 with the same seed. The
// watch checks the battle after each tick; a BrokenRule ends the run with the level, the virtual
// time and the duel's state.
LevelResult runLevel(std::int16_t level, const Options& o) {
    VirtualClock clock;
    sim::Duel duel(clock, level, o.seed);
    sim::Watch watch(duel.battle());
    clock.afterTick = [&] { watch.check(clock.now()); };
    try {
        clock.advance(static_cast<std::int64_t>(o.minutes * 60'000));
    } catch (const sim::BrokenRule& e) {
        fail("level " + std::to_string(level) + ", at " + std::to_string(clock.now()) +
             " ms: " + e.what() + "\n" + duel.state());
    }
    // The points are read from the score labels after the last tick.
    return {duel.points(0),  duel.points(1),      watch.deaths(0),
            watch.deaths(1), watch.doubleKills(), watch.backAlike()};
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    // A tick that throws would be shown to the player and the game would go on; here it fails.
    ui::setErrorReporter([](const std::string& what) { fail("a tick failed: " + what); });

    std::printf("%.0f simulated minutes per level, seed %llu; player 1: scripted pilot, "
                "player 2: the computer\n",
                o.minutes, static_cast<unsigned long long>(o.seed));
    std::printf("level   points per minute    deaths\n"
                "        player 1  computer   player 1  computer\n");
    const auto start = std::chrono::steady_clock::now();
    long long doubleKills = 0, backAlike = 0;
    for (std::int16_t level = 1; level <= 3; ++level) {
        const LevelResult r = runLevel(level, o);
        doubleKills += r.doubleKills;
        backAlike += r.backAlike;
        std::printf("%-5d %10.2f %9.2f %10lld %9lld   %s\n", level, r.humanPoints / o.minutes,
                    r.computerPoints / o.minutes, r.humanDeaths, r.computerDeaths,
                    kLevelNames[level]);
        // Every point comes from an opponent's death, so player 1's points must equal the
        // computer's deaths and the other way round; for example, 12 computer deaths must show 12
        // points for player 1.
        if (r.humanPoints != r.computerDeaths || r.computerPoints != r.humanDeaths)
            fail("points and deaths disagree");
    }
    // Two respawns in one millisecond must still draw independent heights: one in sixty alike.
    const double expected = doubleKills / 60.0;
    std::printf("double kills: %lld, both back at the same height: %lld (about %.1f expected)\n",
                doubleKills, backAlike, expected);
    // The tolerance is four standard deviations plus 3. For 120 double kills it is 2 + 4 × 1.41 +
    // 3 ≈ 10.7, so 11 or more alike fails.
    if (backAlike > expected + 4 * std::sqrt(expected) + 3)
        fail("the cannons of a double kill come back at the same height too often");
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Three levels of minutes * 60 seconds each; the default of 60 minutes gives 10800 simulated
    // seconds.
    const double simulated = 3 * o.minutes * 60;
    // The floor of 1e-9 s avoids a division by zero when the run is too quick to measure.
    const double speed = simulated / std::max(real, 1e-9);
    std::printf("%.0f simulated seconds in %.3f real seconds: %.0f simulated seconds per second\n",
                simulated, real, speed);
    if (speed < o.minSpeed)
        fail("slower than " + std::to_string(o.minSpeed) + " simulated seconds per second");
    return 0;
}
