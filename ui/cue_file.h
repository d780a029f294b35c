#pragma once
// Reading a sound cue file: a WAV file of bounded size, decoded from memory by SDL. A cue that
// is not a regular file or is too large is refused with a line on standard error.
#include "ui/sdl_audio_library.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Cues are short: this holds over 20 seconds of CD-quality stereo.
inline constexpr std::size_t kMaxCueFileBytes = 4u << 20;

struct CueSamples {
    SDL_AudioSpec layout{};
    std::vector<std::uint8_t> samples;
};

// None when the file is missing, not one to read, or not a WAV that SDL decodes.
std::optional<CueSamples> readCueFile(const SdlAudioLibrary& sdl, const std::string& path);

} // namespace ui
