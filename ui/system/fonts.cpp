#include "ui/system/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <system_error>

namespace ui {

void installFontSubstitutes() {
    static const struct {
        const char* family;
        QStringList substitutes;
    } table[] = {
        {"MS Sans Serif", {"DejaVu Sans", "Liberation Sans"}},
        {"Tahoma", {"DejaVu Sans"}},
        {"Arial", {"Liberation Sans"}},
        {"Times New Roman", {"Liberation Serif"}},
        {"Comic Sans MS", {"Comic Neue", "DejaVu Sans"}},
    };
    for (const auto& entry : table) {
        const QString family = QString::fromLatin1(entry.family);
        // Replace rather than append, so a second call leaves the lists as they are.
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, entry.substitutes);
    }
}

} // namespace ui

namespace ui {

std::thread prepareFontsInBackground() {
    // The first text drawn would otherwise read the font configuration and scan the fonts on
    // the main thread, while the player waits for a screen. QFontDatabase guards its state
    // with a lock of its own; the substitutions are all in place before this starts.
    try {
        return std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {
        return {}; // read on first use instead
    }
}

} // namespace ui
