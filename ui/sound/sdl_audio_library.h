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

// libSDL2 opened at run time, once for the whole process and kept (SDL's threads and exit
// handlers live in it), and the functions a part of the game takes from it: the sound here, the
// gamepads in ui/pad.
class SdlSymbols {
public:
    SdlSymbols();
    bool opened() const { return handle_ != nullptr; }
    // Every function the part asked for was found.
    bool complete() const { return complete_; }
    template <class Function> void operator()(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(find(name));
        complete_ = complete_ && function != nullptr;
    }

private:
    void* find(const char* name) const;
    void* handle_;
    bool complete_ = true;
};

// SDL's hints and the start and stop of its parts are not safe from two threads at once (each
// part brings up SDL's event queue): the sound thread and the gamepads (ui/pad) hold this lock
// around them.
std::mutex& sdlStartLock();

} // namespace ui
