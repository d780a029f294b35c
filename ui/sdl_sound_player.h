#pragma once
// Sound cues through SDL2 audio (no video). The device opens on a background thread so that
// start-up never waits for the sound server; a cue asked for before it is open plays once it
// is. Without an audio device the player stays silent for good. One player at a time.
#include "ui/services.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct SDL_AudioSpec;

namespace ui {

class SdlSoundPlayer : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Returns at once; the cue replaces whatever is playing. A file that cannot be read plays
    // the built-in chime instead.
    void play(const std::string& path) override;

    // Waits at most `limit` for the device to be opened (or given up); returns the SDL audio
    // device id, 0 while there is none.
    std::uint32_t waitForDevice(std::chrono::milliseconds limit);

private:
    enum class State { Starting, Open, Silent };
    using Bytes = std::vector<std::uint8_t>;

    void openDevice();                   // the start-up thread
    void start(const std::string& path); // with mutex_ held and the device open
    const Bytes& samplesFor(const std::string& path);
    const Bytes& chime();
    SDL_AudioSpec deviceLayout() const;

    std::mutex mutex_;
    std::condition_variable settled_;
    State state_ = State::Starting;
    std::uint32_t device_ = 0;
    int deviceFormat_ = 0, deviceChannels_ = 0, deviceRate_ = 0; // as the device plays
    std::optional<std::string> pending_;                         // asked for while starting
    std::unordered_map<std::string, Bytes> cache_; // device-format samples; empty: use the chime
    Bytes chime_;
    std::thread starter_;
};

} // namespace ui
