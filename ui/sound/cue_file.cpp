#include "ui/sound/cue_file.h"

#include "ui/files/file_read.h"

#include <cstring>

namespace ui {

bool withinCueBounds(const SDL_AudioSpec& layout, std::uint32_t length) {
    const std::uint64_t frameBytes =
        std::uint64_t(layout.channels) * SDL_AUDIO_BITSIZE(layout.format) / 8;
    if (frameBytes == 0 || layout.freq <= 0 || layout.freq > kMaxCueRate)
        return false;
    return length / frameBytes <= kMaxCueSeconds * std::uint64_t(layout.freq);
}

namespace {

std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return v;
}

// True unless a chunk up to and including the samples' one claims more bytes than follow it.
// What is not a RIFF file at all is left for SDL to refuse.
bool chunksFitFile(const std::string& bytes) {
    std::size_t at = 12; // after "RIFF", the file's length and "WAVE"
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = le32(bytes, at + 4);
        if (length > bytes.size() - at - 8)
            return false;
        if (bytes.compare(at, 4, "data") == 0)
            return true;
        at += 8 + std::size_t(length) + (length & 1);
    }
    return true;
}

} // namespace

std::optional<CueSamples> readCueFile(const SdlAudioLibrary& sdl, const std::string& path) {
    const FileRead file = readRegularFile(path, kMaxCueFileBytes);
    if (!file.bytes) {
        if (!file.missing)
            reportFileProblem(path, file.problem, "the chime plays instead");
        return std::nullopt;
    }
    return decodeCue(sdl, *file.bytes, path);
}

std::optional<CueSamples> decodeCue(const SdlAudioLibrary& sdl, const std::string& bytes,
                                    const std::string& path) {
    // SDL reserves what a chunk claims before it reads it: a few bytes claiming gigabytes would
    // cost that much, and a data chunk cut short would play as a shorter cue.
    if (bytes.size() > kMaxCueFileBytes || !chunksFitFile(bytes)) {
        reportFileProblem(path, "damaged (a part larger than the file)", "the chime plays instead");
        return std::nullopt;
    }
    SDL_RWops* in = sdl.RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!in)
        return std::nullopt;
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

std::vector<std::uint8_t> convertSamples(const SdlAudioLibrary& sdl, const Uint8* data,
                                         Uint32 length, const SDL_AudioSpec& from,
                                         const SDL_AudioSpec& to) {
    SDL_AudioCVT cvt;
    const int needed = sdl.BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format,
                                         to.channels, to.freq);
    if (needed < 0 || length == 0)
        return {};
    if (needed == 0)
        return std::vector<std::uint8_t>(data, data + length);
    if (cvt.len_mult <= 0 || std::size_t(length) > kMaxConversionBytes / std::size_t(cvt.len_mult))
        return {};
    std::vector<std::uint8_t> out(std::size_t(length) * std::size_t(cvt.len_mult));
    std::memcpy(out.data(), data, length);
    cvt.buf = out.data();
    cvt.len = int(length);
    if (sdl.ConvertAudio(&cvt) < 0)
        return {};
    out.resize(std::size_t(cvt.len_cvt));
    return out;
}

} // namespace ui
