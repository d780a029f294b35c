#pragma once
// Reading a sound cue file: a WAV file of bounded size, decoded from memory by SDL, and
// converting its samples for the device. A cue that is not a regular file, is too large, is cut
// short or lasts too long is refused with a line on standard error.
#include "ui/sound/sdl_audio_library.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Cues are short: this holds over 20 seconds of CD-quality stereo.
inline constexpr std::size_t kMaxCueFileBytes = 4u << 20;

// The file bound does not bound what a cue becomes once converted for the device: 4 MiB of
// 8-bit samples at 1 Hz would last 48 days. So a cue is also refused when its header makes it
// last longer than this (the game's own last a second at most), or gives a rate no sound card
// plays; what it costs converted then stays within a few megabytes.
inline constexpr std::uint64_t kMaxCueSeconds = 30;
inline constexpr int kMaxCueRate = 384000;

struct CueSamples {
    SDL_AudioSpec layout{};
    std::vector<std::uint8_t> samples;
};

// True when `length` bytes of samples in `layout` last no longer than a cue may, at a rate a
// sound card plays.
bool withinCueBounds(const SDL_AudioSpec& layout, std::uint32_t length);

// None when the file is missing, not one to read, not a WAV that SDL decodes whole, or longer
// than a cue may be.
std::optional<CueSamples> readCueFile(const SdlAudioLibrary& sdl, const std::string& path);

// The same for the bytes of a cue file; `path` only names it in a message.
std::optional<CueSamples> decodeCue(const SdlAudioLibrary& sdl, const std::string& bytes,
                                    const std::string& path);

// SDL converts in place in a buffer sized for the widest step; a cue within its bounds needs a
// few tens of megabytes at most for a device layout in use, so anything more is refused.
inline constexpr std::size_t kMaxConversionBytes = 64u << 20;

// Samples converted from one layout to another; empty when SDL cannot, or it would take more
// than kMaxConversionBytes.
std::vector<std::uint8_t> convertSamples(const SdlAudioLibrary& sdl, const Uint8* data,
                                         Uint32 length, const SDL_AudioSpec& from,
                                         const SDL_AudioSpec& to);

} // namespace ui
