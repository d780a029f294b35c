#pragma once
// The part of SDL2 the sound player uses, loaded at run time: libSDL2 and the libraries it
// brings (sound servers, codecs, display back ends) cost start-up time and memory that the first
// screen does not need, so the sound thread loads them once the game is on the screen.
#include <SDL.h>

#include <mutex>

namespace ui {

struct SdlAudioLibrary {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_LockAudioDevice) LockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&SDL_QueueAudio) QueueAudio;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize;
    decltype(&SDL_RWFromFile) RWFromFile;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;

    // Loads libSDL2 once per process (thread-safe); null when it or one of its functions is
    // missing, and the game then plays no sound.
    static const SdlAudioLibrary* load();
};

// SDL's hints and the start and stop of its parts are not safe from two threads at once (each
// part brings up SDL's event queue): the sound thread and the gamepads (ui/pad) hold this lock
// around them.
std::mutex& sdlStartLock();

} // namespace ui
