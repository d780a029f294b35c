/*
 * Opens libSDL2 at run time and fills one SdlAudioLibrary with its audio functions, once per
 * process. load() keeps what open() returns in a function-local static, so every caller gets the
 * same table or null; sdlStartLock hands out the one mutex its callers share.
 */
#include "ui/sound/sdl_audio_library.h"

#include <dlfcn.h>

namespace ui {

namespace {

const SdlAudioLibrary* open() {
    SdlSymbols bind;
    // Null is kept by load() too, so no later call tries again.
    if (!bind.opened())
        return nullptr;
    static SdlAudioLibrary lib;
    bind(lib.SetHint, "SDL_SetHint");
    bind(lib.InitSubSystem, "SDL_InitSubSystem");
    bind(lib.QuitSubSystem, "SDL_QuitSubSystem");
    bind(lib.OpenAudioDevice, "SDL_OpenAudioDevice");
    bind(lib.CloseAudioDevice, "SDL_CloseAudioDevice");
    bind(lib.PauseAudioDevice, "SDL_PauseAudioDevice");
    bind(lib.LockAudioDevice, "SDL_LockAudioDevice");
    bind(lib.UnlockAudioDevice, "SDL_UnlockAudioDevice");
    bind(lib.QueueAudio, "SDL_QueueAudio");
    bind(lib.ClearQueuedAudio, "SDL_ClearQueuedAudio");
    bind(lib.GetQueuedAudioSize, "SDL_GetQueuedAudioSize");
    bind(lib.RWFromFile, "SDL_RWFromFile");
    bind(lib.RWFromConstMem, "SDL_RWFromConstMem");
    bind(lib.LoadWAV_RW, "SDL_LoadWAV_RW");
    bind(lib.FreeWAV, "SDL_FreeWAV");
    bind(lib.BuildAudioCVT, "SDL_BuildAudioCVT");
    bind(lib.ConvertAudio, "SDL_ConvertAudio");
    // A table with any lookup missing is never handed out.
    return bind.complete() ? &lib : nullptr;
}

} // namespace

SdlSymbols::SdlSymbols() : handle_(dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL)) {}

void* SdlSymbols::find(const char* name) const {
    return dlsym(handle_, name);
}

std::mutex& sdlStartLock() {
    static std::mutex lock;
    return lock;
}

const SdlAudioLibrary* SdlAudioLibrary::load() {
    static const SdlAudioLibrary* const lib = open();
    return lib;
}

} // namespace ui
