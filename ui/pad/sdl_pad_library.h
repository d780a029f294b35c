#pragma once
// The part of SDL2 the gamepads use, loaded at run time like the sound's part
// (ui/sound/sdl_audio_library.h): nothing of SDL is loaded before the game needs it.
#include <SDL.h>

namespace ui {

struct SdlPadLibrary {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_PumpEvents) PumpEvents;
    decltype(&SDL_PeepEvents) PeepEvents;
    decltype(&SDL_FlushEvents) FlushEvents;
    decltype(&SDL_JoystickGetDeviceInstanceID) JoystickGetDeviceInstanceID;
    decltype(&SDL_GameControllerOpen) GameControllerOpen;
    decltype(&SDL_GameControllerClose) GameControllerClose;
    decltype(&SDL_GameControllerGetButton) GameControllerGetButton;
    decltype(&SDL_GameControllerGetAxis) GameControllerGetAxis;

    // Loads libSDL2 once per process (thread-safe); null when it or one of its functions is
    // missing, and the game then has no gamepads.
    static const SdlPadLibrary* load();
};

} // namespace ui
