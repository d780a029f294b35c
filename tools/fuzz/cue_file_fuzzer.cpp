// libFuzzer target: any bytes as a sound cue file. Decoding must end in a cue within the cue
// bounds or in none, and converting it for the device must stay within the conversion bound;
// never a crash, an overflow, an escaping exception, a huge allocation or a hang.
#include "ui/sound/cue_file.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "cue file fuzzer: %s\n", what);
        std::abort();
    }
}

// The game loads SDL at run time; here it is linked, and the same functions are handed over.
const ui::SdlAudioLibrary& linkedSdl() {
    static const ui::SdlAudioLibrary sdl{
        SDL_SetHint,          SDL_InitSubSystem,      SDL_QuitSubSystem,
        SDL_OpenAudioDevice,  SDL_CloseAudioDevice,   SDL_PauseAudioDevice,
        SDL_LockAudioDevice,  SDL_UnlockAudioDevice,  SDL_QueueAudio,
        SDL_ClearQueuedAudio, SDL_GetQueuedAudioSize, SDL_RWFromFile,
        SDL_RWFromConstMem,   SDL_LoadWAV_RW,         SDL_FreeWAV,
        SDL_BuildAudioCVT,    SDL_ConvertAudio};
    return sdl;
}

SDL_AudioSpec layout(int rate, SDL_AudioFormat format, int channels) {
    SDL_AudioSpec s{};
    s.freq = rate;
    s.format = format;
    s.channels = Uint8(channels);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ui::SdlAudioLibrary& sdl = linkedSdl();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::optional<ui::CueSamples> cue;
    try {
        cue = ui::decodeCue(sdl, bytes, "fuzzed.wav");
    } catch (...) {
        require(false, "an exception left the decoder");
    }
    if (!cue)
        return 0;
    require(ui::withinCueBounds(cue->layout, std::uint32_t(cue->samples.size())),
            "a cue beyond the bounds");
    // The game's own layout and a common one a device may insist on.
    for (const SDL_AudioSpec& to :
         {layout(22050, AUDIO_S16SYS, 1), layout(48000, AUDIO_F32SYS, 2)}) {
        const std::vector<std::uint8_t> out = ui::convertSamples(
            sdl, cue->samples.data(), Uint32(cue->samples.size()), cue->layout, to);
        const std::size_t frameBytes = std::size_t(to.channels) * SDL_AUDIO_BITSIZE(to.format) / 8;
        // A cue of the longest length, and a little for the resampler's rounding.
        require(out.size() <= (ui::kMaxCueSeconds + 1) * std::size_t(to.freq) * frameBytes,
                "converted longer than a cue may last");
    }
    return 0;
}
