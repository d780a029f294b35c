#pragma once
// What happens before the game's first window: the application's identity (name, version,
// desktop entry), the command line, and the check that there is a display to show it on.
#include "ui/model/picture.h"

#include <optional>
#include <string>

namespace ui {

// The desktop entry's id; the window class and the icon name follow from it.
inline constexpr const char* kDesktopId = "net.drommel.Drommel";

// Sets organisation, application name, version and desktop entry before the application
// object exists, so the window class (WM_CLASS "drommel") and the help text use them.
void setApplicationIdentity(const char* version);

struct StartRequest {
    bool play = true; // false: end at once with `status` (help, version or an error shown)
    int status = 0;
    bool platformGiven = false; // -platform on the command line picks the display itself
    // --host[=PORT]: straight to hosting a network battle (port 0: the default one);
    // --join=ADDRESS[:PORT]: straight to joining one (an address left empty is said there).
    bool host = false;
    std::uint16_t hostPort = 0;
    std::optional<std::string> join;
};

// Reads the command line: --help and --version print and end with status 0, --host and --join
// ask for a network battle, an unknown option
// or a stray argument gives one line on standard error and status 1. Qt's own options
// (-platform, -display, -style, ...) are accepted and left for the application object.
StartRequest readCommandLine(int argc, char** argv);

// True when a display is named (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM or -platform);
// otherwise says so in one line on standard error.
bool displayNamed(const StartRequest& request);

// Between these two calls (around the application object's construction) a display that
// cannot be opened ends the program with status 1 and one line naming each Qt platform tried
// and what it lacks (a package to install, or the display it could not reach) instead of Qt's
// abort, and the application object takes Qt's own event loop rather than GLib's (QT_NO_GLIB,
// unless the environment already says). Qt's messages meanwhile are shown once it has opened.
void beginOpeningDisplay();
void endOpeningDisplay();

// Every window without an icon of its own (dialogs, the help viewer) carries the game's, the
// picture every screen shows. The desktop finds the installed icons of every size through the
// desktop entry named above; looking them up in the icon theme here would cost a few hundred
// kilobytes of theme index for the whole run.
void setApplicationIcon(const Picture& icon);

} // namespace ui
