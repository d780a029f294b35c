/*
 * Builds the two bold, unhinted fonts the artwork is drawn with, and checks before a run that both
 * families are installed; titleFont and subtitleFont never check themselves.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

namespace {

QFont exactFont(const char* family, int pixelSize) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    // Outlines without hinting, so the shapes do not depend on hinting settings.
    font.setHintingPreference(QFont::PreferNoHinting);
    // NoFontMerging stops Qt from borrowing missing glyphs from another family, so each glyph
    // comes from the named font or is not drawn at all.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace

QFont titleFont(int pixelSize) {
    return exactFont("Liberation Serif", pixelSize);
}
QFont subtitleFont(int pixelSize) {
    return exactFont("DejaVu Sans", pixelSize);
}

bool fontsAvailable() {
    bool ok = true;
    for (const char* family : {"Liberation Serif", "DejaVu Sans"}) {
        // Every family is checked instead of stopping at the first gap, so a single run reports
        // all missing fonts.
        if (!QFontDatabase::families().contains(QString::fromLatin1(family))) {
            std::fprintf(stderr,
                         "artgen: font \"%s\" is missing; install fonts-liberation2 and "
                         "fonts-dejavu-core\n",
                         family);
            ok = false;
        }
    }
    return ok;
}
