#include "ui/pad/sdl_pad_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace ui {

namespace {

const SdlPadLibrary* open() {
    // Kept for the whole run, as the sound keeps it: the same library, loaded once.
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static SdlPadLibrary lib;
    bool complete = true;
    auto bind = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        complete = complete && function != nullptr;
    };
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
    return complete ? &lib : nullptr;
}

} // namespace

const SdlPadLibrary* SdlPadLibrary::load() {
    static const SdlPadLibrary* const lib = open();
    return lib;
}

} // namespace ui
