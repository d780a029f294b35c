/*
 * Binds the SDL gamepad functions through the symbol binder the sound uses, once per process;
 * without an opened library or with any function missing, load() gives null.
 */
#include "ui/pad/sdl_pad_library.h"

#include "ui/sound/sdl_audio_library.h"

namespace ui {

namespace {

const SdlPadLibrary* open() {
    SdlSymbols bind; // the library the sound opened, when it did
    // A null here is final, since load() keeps its first result.
    if (!bind.opened())
        return nullptr;
    static SdlPadLibrary lib;
    bind(lib.SetHint, "SDL_SetHint");
    bind(lib.InitSubSystem, "SDL_InitSubSystem");
    bind(lib.QuitSubSystem, "SDL_QuitSubSystem");
    bind(lib.PumpEvents, "SDL_PumpEvents");
    bind(lib.PeepEvents, "SDL_PeepEvents");
    bind(lib.FlushEvents, "SDL_FlushEvents");
    bind(lib.JoystickGetDeviceInstanceID, "SDL_JoystickGetDeviceInstanceID");
    bind(lib.GameControllerOpen, "SDL_GameControllerOpen");
    bind(lib.GameControllerClose, "SDL_GameControllerClose");
    bind(lib.GameControllerGetButton, "SDL_GameControllerGetButton");
    bind(lib.GameControllerGetAxis, "SDL_GameControllerGetAxis");
    return bind.complete() ? &lib : nullptr;
}

} // namespace

const SdlPadLibrary* SdlPadLibrary::load() {
    // Initialised once, on the first call, under the language's thread-safe rule for local
    // statics.
    static const SdlPadLibrary* const lib = open();
    return lib;
}

} // namespace ui
