#pragma once
// Sound cues through SDL2 audio (no video), on a sound thread of their own. The thread starts,
// loads SDL and opens the device when asked to prepare (at the player's first press) or at the
// first cue, so start-up never waits for the library or the sound server; a cue asked for before
// the device is open plays once it is. The device sleeps when nothing plays: it is closed once the
// last cue has played out and a quiet spell has passed, since SDL's device thread wakes dozens of
// times a second even while paused, and the next cue reopens it. Without an audio device the player
// stays silent for good. One player at a time.
#include "ui/model/services.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace ui {

struct SdlAudioLibrary;

class SdlSoundPlayer : public SoundPlayer {
public:
    // How long the device stays open after the last cue has played out: shots in a battle
    // follow each other closer than this, so a duel never waits for a reopen.
    static constexpr std::chrono::milliseconds kDefaultQuietSpell{1000};

    explicit SdlSoundPlayer(std::chrono::milliseconds quietSpell = kDefaultQuietSpell);
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Returns at once; the cue replaces whatever is playing. A file that cannot be read plays
    // the built-in chime instead.
    void play(const std::string& path) override;

    // Starts loading the library and opening the device in the background (once). `atRest`,
    // when given, runs on the sound thread once that is done (or given up), and again each
    // time the device is closed for want of anything to play: moments just after a burst of
    // work, when the game is about to sit still.
    void prepare(std::function<void()> atRest = {});

    // Prepares, then waits at most `limit` for the device to be opened (or given up); returns
    // the SDL audio device id, 0 while there is none.
    std::uint32_t waitForDevice(std::chrono::milliseconds limit);
    // Waits at most `limit` for the device to be closed for want of anything to play; true
    // when it is (or there is no sound at all).
    bool waitAsleep(std::chrono::milliseconds limit);

private:
    // Starting: SDL not loaded yet or the first open under way. Waking, Closing: the sound thread
    // opens or closes the device, cues wait for it.
    enum class State { Starting, Open, Closing, Asleep, Waking, Silent };
    using Bytes = std::vector<std::uint8_t>;
    using Clock = std::chrono::steady_clock;

    void begin();                                       // with mutex_ held: starts the thread
    void run();                                         // the sound thread
    void openFirst(std::unique_lock<std::mutex>& lock); // loads SDL, learns the device's layout
    void sleepWhenQuiet(std::unique_lock<std::mutex>& lock);
    void wake(std::unique_lock<std::mutex>& lock);
    void shutDown(std::unique_lock<std::mutex>& lock);
    void opened(std::uint32_t device);   // with mutex_ held
    void start(const std::string& path); // with mutex_ held and the device open
    Clock::duration lengthOf(std::size_t bytes) const;
    const Bytes& samplesFor(const std::string& path);
    const Bytes& chime();

    const std::chrono::milliseconds quietSpell_;
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Starting;
    bool begun_ = false, stopping_ = false;
    std::function<void()> atRest_; // the first one given to prepare()
    const SdlAudioLibrary* sdl_ = nullptr;
    std::uint32_t device_ = 0;
    int deviceFormat_ = 0, deviceChannels_ = 0, deviceRate_ = 0, deviceFrames_ = 0;
    Clock::time_point busyUntil_{};                // when the queued samples will have played out
    std::optional<std::string> pending_;           // asked for while the device was not open
    std::unordered_map<std::string, Bytes> cache_; // device-format samples; empty: use the chime
    Bytes chime_;
    std::thread thread_;
};

} // namespace ui
