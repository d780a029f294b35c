#include "ui/cue_file.h"

#include "ui/file_read.h"

namespace ui {

bool withinCueBounds(const SDL_AudioSpec& layout, std::uint32_t length) {
    const std::uint64_t frameBytes =
        std::uint64_t(layout.channels) * SDL_AUDIO_BITSIZE(layout.format) / 8;
    if (frameBytes == 0 || layout.freq <= 0 || layout.freq > kMaxCueRate)
        return false;
    return length / frameBytes <= kMaxCueSeconds * std::uint64_t(layout.freq);
}

std::optional<CueSamples> readCueFile(const SdlAudioLibrary& sdl, const std::string& path) {
    const FileRead file = readRegularFile(path, kMaxCueFileBytes);
    if (!file.bytes) {
        if (!file.missing)
            reportFileProblem(path, file.problem, "the chime plays instead");
        return std::nullopt;
    }
    SDL_RWops* in = sdl.RWFromConstMem(file.bytes->data(), int(file.bytes->size()));
    if (!in)
        return std::nullopt;
    // A data chunk that claims more than the file holds is a damaged cue, not a short one: the
    // length the header declares is the one the bounds below are checked against.
    sdl.SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    CueSamples cue;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!sdl.LoadWAV_RW(in, 1, &cue.layout, &data, &length))
        return std::nullopt;
    if (!withinCueBounds(cue.layout, length)) {
        sdl.FreeWAV(data);
        reportFileProblem(path, "too long for a sound cue", "the chime plays instead");
        return std::nullopt;
    }
    try {
        cue.samples.assign(data, data + length);
    } catch (...) {
        sdl.FreeWAV(data);
        throw;
    }
    sdl.FreeWAV(data);
    return cue;
}

} // namespace ui
