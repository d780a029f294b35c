#pragma once
// A game on fakes with a two-player battle started the way the two-player screen starts it,
// a scripted random source and distinct pictures of the design sizes.
#include "app/declare.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "battle/battle_screen.h"
#include "battle/stand_in_pictures.h"
#include "ui/headless/fakes.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Hands out the scripted draws in order (0 once they run out) and notes every reseed.
class ScriptedRandom : public battle::Random {
public:
    void reseed(std::int64_t clockMs) override { reseeds.push_back(clockMs); }
    double rnd() override {
        if (draws.empty())
            return 0;
        const double d = draws.front();
        draws.pop_front();
        return d;
    }
    std::deque<double> draws;
    std::vector<std::int64_t> reseeds;
};

// The default keys of the settings.
enum Key : int { P1Up = 87, P1Down = 83, P1Fire = 9, P2Up = 38, P2Down = 40, P2Fire = 17 };

struct BattleFixture : ::testing::Test {
    FakeWorld world;
    Game game{world.runtime};
    battle::BattleScreen& b = game.frmGam;
    ScriptedRandom* random = nullptr;

    BattleFixture() {
        // The star field draws from the same generator; it stays off unless a test wants it,
        // so that the scripted draws go to the rule under test.
        world.settings.values["Game/StarOn"] = "2";
        auto r = std::make_unique<ScriptedRandom>();
        random = r.get();
        b.setRandom(std::move(r));
        b.setPictures(standInPictures());
    }

    battle::BattleObjects& o() { return b.obj(); }
    battle::PlayerObjects& pl(int p) { return b.obj().pl[p]; }
    battle::BattlePictures& pics() { return b.pictures(); }

    // From the main menu into a battle for two, with the design cannons or the given ones.
    void startDuel() { startDuel(pics().cannonRight, pics().cannonLeft); }
    void startDuel(const ui::Picture& left, const ui::Picture& right) {
        if (!game.CurrentForm)
            game.startUp();
        startBattleForTwo(game, left, right);
    }
    void leave() { o().Bck.click(); }

    void advance(std::int64_t ms) { world.clock.advance(ms); }
    // Advances in poll steps until `done` holds; false when it never did within `limitMs`.
    bool advanceUntil(const std::function<bool()>& done, std::int64_t limitMs) {
        for (std::int64_t t = 0; t < limitMs && !done(); t += 50)
            advance(50);
        return done();
    }

    // Puts a cannon at `top` with its line of fire on its centre line, as a respawn would.
    void place(int p, double top) {
        pl(p).kavPly.setTop(top);
        pl(p).lasPly.setY1(top + 240);
        pl(p).lasPly.setY2(top + 240);
    }
    void giveWeapon(int p, battle::int16 weapon, battle::int16 ammo) {
        b.P[p].AmmoHMG = b.P[p].AmmoLas = b.P[p].AmmoShG = ammo;
        b.selectWeapon(p, weapon);
    }
    // A falling bonus of `kind` with its top edge at `top`.
    void hangBonus(battle::int16 kind, double top) {
        b.BonusKind = kind;
        o().imgBon.setPicture(pics().bon[kind]);
        o().imgBon.setVisible(true);
        o().imgBon.setTop(top);
        o().tmPad.setEnabled(true);
        o().tmBon.setEnabled(false);
    }
    void destroy(int p) { b.applyShot(p, battle::kTrue); }

    // The cue names played so far, without their folder.
    std::vector<std::string> cues() const {
        std::vector<std::string> names;
        for (const std::string& path : world.sound.played)
            names.push_back(path.substr(path.rfind('/') + 1));
        return names;
    }
    int count(const std::string& cue) const {
        int n = 0;
        for (const std::string& c : cues())
            n += c == cue;
        return n;
    }
    void forgetCues() { world.sound.played.clear(); }
};
