#pragma once
// Stand-ins for the outside world that remember what the game asked of them, and a runtime
// built from them: the game without a screen, in the tests and the simulator.
#include "ui/headless/virtual_clock.h"
#include "ui/model/runtime.h"

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class FakeDialogs : public ui::Dialogs {
public:
    void messageBox(const std::string& text) override { messages.push_back(text); }
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& def) override {
        prompts.push_back(prompt + "|" + title + "|" + def);
        return answer;
    }
    std::vector<std::string> messages;
    std::vector<std::string> prompts;
    std::string answer;
};

// Keys held down, plus presses that happened since the last query.
class FakeKeys : public ui::KeyState {
public:
    std::int16_t query(std::int32_t vk) override {
        std::int16_t v = down.count(vk) ? std::int16_t(0x8000) : std::int16_t(0);
        if (pressedSince.erase(vk))
            v |= 1;
        return v;
    }
    void countPresses(bool on) override { counting = on; }
    void press(int vk) {
        down.insert(vk);
        if (counting)
            pressedSince.insert(vk);
    }
    void release(int vk) { down.erase(vk); }
    void tap(int vk) {
        if (counting)
            pressedSince.insert(vk);
    }
    std::set<int> down, pressedSince;
    bool counting = true;
};

class FakeSound : public ui::SoundPlayer {
public:
    void play(const std::string& path) override {
        played.push_back(path);
        if (onPlay)
            onPlay();
    }
    std::vector<std::string> played;
    std::function<void()> onPlay; // lets a test look at the game at the moment a cue starts
};

// Like the real store, writes are kept back until flush(), which saves all of them or none.
class MemorySettings : public ui::SettingsStore {
public:
    std::optional<std::string> read(const std::string& s, const std::string& k) override {
        auto it = values.find(s + "/" + k);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    void write(const std::string& s, const std::string& k, const std::string& v) override {
        pending[s + "/" + k] = v;
    }
    bool flush() override {
        ++flushes;
        if (writable)
            for (const auto& [key, value] : pending)
                values[key] = value;
        pending.clear();
        return writable;
    }
    std::string location() const override { return "memory"; }
    std::map<std::string, std::string> values, pending;
    bool writable = true;
    int flushes = 0;
};

class FakeSystem : public ui::System {
public:
    std::string programFolder() const override { return folder; }
    std::string userCannonFolder() const override { return userFolder; }
    ui::ScreenMetrics screen() const override { return metrics; }
    void openHelp(const std::string& path) override { helpOpened.push_back(path); }
    void endNow() override { ++ended; }
    void doEvents() override {
        ++eventsLet;
        if (onDoEvents)
            onDoEvents();
    }
    std::int64_t clockMs() const override { return clock; }
    // A wait runs `whileWaiting` (a player's clicks, say) until its condition holds; a wait
    // that nothing ends is a fault of the code under test, not a hang of the test.
    void waitUntil(const std::function<bool()>& done) override {
        ++waits;
        for (int round = 0; !done(); ++round) {
            if (!whileWaiting || round == 100)
                throw std::logic_error("a wait that nothing ends");
            auto step = whileWaiting; // it may replace itself
            step();
        }
    }
    void wakeWaits() override { ++wakes; }

    std::string folder = "/opt/drommel";
    std::string userFolder = "/home/player/.local/share/drommel/Images";
    ui::ScreenMetrics metrics;
    std::vector<std::string> helpOpened;
    int ended = 0;
    int eventsLet = 0;
    std::function<void()> onDoEvents; // what "happens" while pending events run
    std::int64_t clock = 0;
    std::function<void()> whileWaiting;
    int waits = 0;
    int wakes = 0;
};

// A runtime on fakes; with `windows` it builds real (offscreen) windows.
struct FakeWorld {
    explicit FakeWorld(ui::WindowSystem* windows = nullptr)
        : runtime(clock, dialogs, keys, sound, settings, system, windows) {}
    VirtualClock clock;
    FakeDialogs dialogs;
    FakeKeys keys;
    FakeSound sound;
    MemorySettings settings;
    FakeSystem system;
    ui::Runtime runtime;
};
