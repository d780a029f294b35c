#include "ui/fonts.h"

#include <QFont>
#include <QStringList>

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
