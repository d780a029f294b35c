#include "ui/cue_file.h"

#include "ui/file_read.h"

namespace ui {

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
    CueSamples cue;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!sdl.LoadWAV_RW(in, 1, &cue.layout, &data, &length))
        return std::nullopt;
    cue.samples.assign(data, data + length);
    sdl.FreeWAV(data);
    return cue;
}

} // namespace ui
