#include "ui/sdl_sound_player.h"

#include "ui/cue_file.h"

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <system_error>

// Why a background thread: measured on the build machine (no sound card), SDL_InitSubSystem
// (SDL_INIT_AUDIO) + SDL_OpenAudioDevice took 1.5-5 ms + 0.6 ms with the default driver (the
// PulseAudio attempt fails, ALSA finds no card), 0.15 + 0.1 ms with the dummy driver and
// 0.15 + 0.15 ms with the disk driver. Cheap here, but on a desktop the connection to the sound
// server is not bounded (it may be autospawned), so neither start-up nor the first cue waits for
// it. Closing costs about two device buffers (~46 ms), quitting the subsystem after a failed
// ALSA open up to ~100 ms; both happen at exit or on the background thread.

namespace ui {

namespace {

// The cues are 22050 Hz mono; a small buffer keeps shots in step with the picture (~23 ms).
constexpr int kRate = 22050;
constexpr Uint16 kBufferFrames = 512;

// Converts samples from one layout to another; empty when SDL cannot.
std::vector<std::uint8_t> convert(const Uint8* data, Uint32 length, const SDL_AudioSpec& from,
                                  const SDL_AudioSpec& to) {
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format,
                                         to.channels, to.freq);
    if (needed < 0 || length == 0)
        return {};
    if (needed == 0)
        return std::vector<std::uint8_t>(data, data + length);
    std::vector<std::uint8_t> out(std::size_t(length) * std::size_t(cvt.len_mult));
    SDL_memcpy(out.data(), data, length);
    cvt.buf = out.data();
    cvt.len = int(length);
    if (SDL_ConvertAudio(&cvt) < 0)
        return {};
    out.resize(std::size_t(cvt.len_cvt));
    return out;
}

// The stand-in for a cue whose file is missing or damaged: two soft tones, E5 then A5.
std::vector<Sint16> chimeSamples() {
    constexpr double kNoteGap = 0.100, kLength = 0.220, kFadeOut = 0.020;
    auto note = [](double hz, double t) {
        if (t < 0.0)
            return 0.0;
        const double attack = t < 0.004 ? t / 0.004 : 1.0;
        return std::sin(2.0 * std::numbers::pi * hz * t) * attack * std::exp(-t / 0.060);
    };
    std::vector<Sint16> out(std::size_t(kLength * kRate));
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / kRate;
        const double left = kLength - t;
        const double fade =
            left < kFadeOut ? 0.5 - 0.5 * std::cos(std::numbers::pi * left / kFadeOut) : 1.0;
        const double v = 0.5 * (note(659.25, t) + note(880.0, t - kNoteGap)) * fade;
        out[n] = Sint16(std::lround(v * 32767.0));
    }
    return out;
}

} // namespace

SdlSoundPlayer::SdlSoundPlayer() {
    // The game is a Qt program: SDL must not take over Ctrl+C or SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Drommel");
    try {
        starter_ = std::thread([this] { openDevice(); });
    } catch (const std::system_error&) {
        state_ = State::Silent; // no thread, no sound; the game goes on
    }
}

SdlSoundPlayer::~SdlSoundPlayer() {
    if (starter_.joinable())
        starter_.join();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlSoundPlayer::openDevice() {
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec have{};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = kBufferFrames;
        // Whatever the device prefers: each file is converted once, when it is first played.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
        if (device == 0)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        else
            SDL_PauseAudioDevice(device, 0); // plays silence until something is queued
    }

    std::lock_guard lock(mutex_);
    device_ = device;
    deviceFormat_ = have.format;
    deviceChannels_ = have.channels;
    deviceRate_ = have.freq;
    state_ = device != 0 ? State::Open : State::Silent;
    if (state_ == State::Open && pending_)
        start(*pending_);
    pending_.reset();
    settled_.notify_all();
}

std::uint32_t SdlSoundPlayer::waitForDevice(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    settled_.wait_for(lock, limit, [this] { return state_ != State::Starting; });
    return device_;
}

void SdlSoundPlayer::play(const std::string& path) {
    std::lock_guard lock(mutex_);
    switch (state_) {
    case State::Starting:
        pending_ = path; // only the latest one: a new cue cuts the old anyway
        break;
    case State::Open:
        start(path);
        break;
    case State::Silent:
        break;
    }
}

void SdlSoundPlayer::start(const std::string& path) {
    const Bytes& samples = samplesFor(path);
    SDL_ClearQueuedAudio(device_);
    if (!samples.empty())
        SDL_QueueAudio(device_, samples.data(), Uint32(samples.size()));
}

const SdlSoundPlayer::Bytes& SdlSoundPlayer::samplesFor(const std::string& path) {
    // Misses are remembered too: a cue fired many times a second reads its file once.
    auto [it, isNew] = cache_.try_emplace(path);
    if (isNew) {
        if (const auto cue = readCueFile(path))
            it->second = convert(cue->samples.data(), Uint32(cue->samples.size()), cue->layout,
                                 deviceLayout());
    }
    return it->second.empty() ? chime() : it->second;
}

SDL_AudioSpec SdlSoundPlayer::deviceLayout() const {
    SDL_AudioSpec layout{};
    layout.freq = deviceRate_;
    layout.format = SDL_AudioFormat(deviceFormat_);
    layout.channels = Uint8(deviceChannels_);
    return layout;
}

const SdlSoundPlayer::Bytes& SdlSoundPlayer::chime() {
    if (chime_.empty()) {
        const std::vector<Sint16> pcm = chimeSamples();
        SDL_AudioSpec layout{};
        layout.freq = kRate;
        layout.format = AUDIO_S16SYS;
        layout.channels = 1;
        chime_ = convert(reinterpret_cast<const Uint8*>(pcm.data()), Uint32(pcm.size() * 2), layout,
                         deviceLayout());
    }
    return chime_;
}

} // namespace ui
