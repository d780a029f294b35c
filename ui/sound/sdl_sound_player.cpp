#include "ui/sound/sdl_sound_player.h"

#include "ui/files/file_read.h"
#include "ui/sound/cue_file.h"
#include "ui/sound/sdl_audio_library.h"

#include <cmath>
#include <numbers>
#include <system_error>

// Why a sound thread: measured on the build machine (no sound card), loading libSDL2 with the
// libraries it brings took 10-30 ms, SDL_InitSubSystem(SDL_INIT_AUDIO) + SDL_OpenAudioDevice
// 1.5-5 ms + 0.6 ms with the default driver (the PulseAudio attempt fails, ALSA finds no card),
// 0.15 + 0.1 ms with the dummy driver and 0.15 + 0.15 ms with the disk driver. On a desktop the
// connection to the sound server is not bounded (it may be autospawned), so neither start-up nor
// a cue waits for it. Closing costs about two device buffers (~46 ms), quitting the subsystem
// after a failed ALSA open up to ~100 ms; both happen on the sound thread.

namespace ui {

namespace {

// The cues are 22050 Hz mono; a small buffer keeps shots in step with the picture (~23 ms).
constexpr int kRate = 22050;
constexpr Uint16 kBufferFrames = 512;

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

SDL_AudioSpec layoutOf(int format, int channels, int rate) {
    SDL_AudioSpec layout{};
    layout.freq = rate;
    layout.format = SDL_AudioFormat(format);
    layout.channels = Uint8(channels);
    return layout;
}

} // namespace

SdlSoundPlayer::SdlSoundPlayer(std::chrono::milliseconds quietSpell) : quietSpell_(quietSpell) {}

void SdlSoundPlayer::begin() {
    if (begun_)
        return;
    begun_ = true;
    // Started here, not with the player: start-up has no use for it.
    try {
        thread_ = std::thread([this] {
            // Nothing may leave the thread (that would end the game): a failure no cue
            // explains leaves the game silent.
            try {
                run();
            } catch (...) {
                std::unique_lock lock(mutex_);
                pending_.reset();
                shutDown(lock); // leaves the mutex unlocked
                changed_.notify_all();
            }
        });
    } catch (const std::system_error&) {
        state_ = State::Silent; // no thread, no sound; the game goes on
        pending_.reset();
        changed_.notify_all();
    }
}

SdlSoundPlayer::~SdlSoundPlayer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void SdlSoundPlayer::prepare(std::function<void()> atRest) {
    std::lock_guard lock(mutex_);
    if (atRest && !atRest_)
        atRest_ = std::move(atRest);
    begin();
}

void SdlSoundPlayer::run() {
    std::unique_lock lock(mutex_);
    if (!stopping_)
        openFirst(lock);
    if (const auto atRest = atRest_) {
        lock.unlock();
        atRest();
        lock.lock();
    }
    while (!stopping_ && state_ != State::Silent) {
        if (state_ == State::Open)
            sleepWhenQuiet(lock);
        else
            wake(lock);
    }
    shutDown(lock);
}

void SdlSoundPlayer::openFirst(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    const SdlAudioLibrary* sdl = SdlAudioLibrary::load();
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec have{};
    if (sdl) {
        std::unique_lock starting(sdlStartLock());
        // The game is a Qt program: SDL must not take over Ctrl+C or SIGTERM.
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Drommel");
        const bool initialised = sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
        starting.unlock();
        if (initialised) {
            SDL_AudioSpec want{};
            want.freq = kRate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = kBufferFrames;
            // Whatever the device prefers: each file is converted once, when it is first
            // played, and later opens ask for exactly this layout.
            device = sdl->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
            if (device == 0) {
                const std::lock_guard stopping(sdlStartLock());
                sdl->QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    lock.lock();
    sdl_ = sdl;
    deviceFormat_ = have.format;
    deviceChannels_ = have.channels;
    deviceRate_ = have.freq;
    deviceFrames_ = have.samples;
    if (device == 0) {
        state_ = State::Silent;
        pending_.reset();
        changed_.notify_all();
        return;
    }
    opened(device);
}

void SdlSoundPlayer::opened(std::uint32_t device) {
    device_ = device;
    state_ = State::Open;
    busyUntil_ = Clock::now();
    sdl_->PauseAudioDevice(device_, 0);
    if (pending_)
        start(*pending_);
    pending_.reset();
    changed_.notify_all();
}

void SdlSoundPlayer::sleepWhenQuiet(std::unique_lock<std::mutex>& lock) {
    // Cues that come meanwhile only move busyUntil_ on: no wake-up per cue.
    const Clock::time_point quietFrom = busyUntil_ + quietSpell_;
    if (Clock::now() < quietFrom) {
        changed_.wait_until(lock, quietFrom);
        return;
    }
    if (const Uint32 left = sdl_->GetQueuedAudioSize(device_)) {
        busyUntil_ = Clock::now() + lengthOf(left); // the device fell behind the clock
        return;
    }
    state_ = State::Closing;
    const std::uint32_t device = device_;
    device_ = 0;
    const auto atRest = atRest_;
    lock.unlock();
    sdl_->CloseAudioDevice(device); // plays out what the device still holds
    if (atRest)
        atRest();
    lock.lock();
    state_ = pending_ ? State::Waking : State::Asleep; // a cue came while closing
    changed_.notify_all();
}

void SdlSoundPlayer::wake(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return stopping_ || pending_; });
    if (stopping_)
        return;
    SDL_AudioSpec want = layoutOf(deviceFormat_, deviceChannels_, deviceRate_);
    want.samples = Uint16(deviceFrames_);
    lock.unlock();
    const SDL_AudioDeviceID device = sdl_->OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    lock.lock();
    if (device != 0) {
        opened(device);
        return;
    }
    // The sound server went away: this cue is lost, the next one tries again.
    state_ = State::Asleep;
    pending_.reset();
    changed_.notify_all();
}

void SdlSoundPlayer::shutDown(std::unique_lock<std::mutex>& lock) {
    const bool initialised = sdl_ && state_ != State::Silent && state_ != State::Starting;
    const std::uint32_t device = device_;
    device_ = 0;
    state_ = State::Silent;
    lock.unlock();
    if (device != 0)
        sdl_->CloseAudioDevice(device);
    if (initialised) {
        const std::lock_guard stopping(sdlStartLock());
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::uint32_t SdlSoundPlayer::waitForDevice(std::chrono::milliseconds limit) {
    prepare();
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [this] {
        return state_ == State::Open || state_ == State::Asleep || state_ == State::Silent;
    });
    return device_;
}

bool SdlSoundPlayer::waitAsleep(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit,
                             [this] { return state_ == State::Asleep || state_ == State::Silent; });
}

void SdlSoundPlayer::play(const std::string& path) {
    std::lock_guard lock(mutex_);
    switch (state_) {
    case State::Open:
        start(path);
        break;
    case State::Asleep:
        state_ = State::Waking; // the sound thread opens the device for it
        [[fallthrough]];
    case State::Starting:
    case State::Closing:
    case State::Waking:
        pending_ = path; // only the latest one: a new cue cuts the old anyway
        begin();
        changed_.notify_all();
        break;
    case State::Silent:
        break;
    }
}

void SdlSoundPlayer::start(const std::string& path) {
    // Runs on the game's thread or the sound thread: a failure here silences this cue only.
    const Bytes* found = nullptr;
    try {
        found = &samplesFor(path);
    } catch (...) {
        return;
    }
    const Bytes& samples = *found;
    sdl_->ClearQueuedAudio(device_);
    if (!samples.empty())
        sdl_->QueueAudio(device_, samples.data(), Uint32(samples.size()));
    busyUntil_ = Clock::now() + lengthOf(samples.size());
}

SdlSoundPlayer::Clock::duration SdlSoundPlayer::lengthOf(std::size_t bytes) const {
    const std::size_t perSecond = std::size_t(deviceRate_) * std::size_t(deviceChannels_) *
                                  SDL_AUDIO_BITSIZE(deviceFormat_) / 8;
    if (perSecond == 0)
        return {};
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(bytes) / double(perSecond)));
}

const SdlSoundPlayer::Bytes& SdlSoundPlayer::samplesFor(const std::string& path) {
    // Misses are remembered too: a cue fired many times a second reads its file once.
    auto [it, isNew] = cache_.try_emplace(path);
    if (isNew) {
        try {
            if (const auto cue = readCueFile(*sdl_, path))
                it->second = convertSamples(*sdl_, cue->samples.data(), Uint32(cue->samples.size()),
                                            cue->layout,
                                            layoutOf(deviceFormat_, deviceChannels_, deviceRate_));
        } catch (const std::exception&) {
            it->second.clear(); // out of memory for this cue: the chime stands in
            reportFileProblem(path, "not enough memory for the cue", "the chime plays instead");
        }
    }
    return it->second.empty() ? chime() : it->second;
}

const SdlSoundPlayer::Bytes& SdlSoundPlayer::chime() {
    if (chime_.empty()) {
        const std::vector<Sint16> pcm = chimeSamples();
        chime_ = convertSamples(*sdl_, reinterpret_cast<const Uint8*>(pcm.data()),
                                Uint32(pcm.size() * 2), layoutOf(AUDIO_S16SYS, 1, kRate),
                                layoutOf(deviceFormat_, deviceChannels_, deviceRate_));
    }
    return chime_;
}

} // namespace ui
