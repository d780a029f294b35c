#pragma once
// The runtime's plain values as Qt sees them.
#include "ui/model/geometry.h"
#include "ui/model/scene.h"
#include "ui/model/texts.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QRect>
#include <QString>

namespace ui {

inline QRect toPixels(const TwipRect& r) {
    return QRect(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
                 twipsToPixels(r.height));
}

// A text of the game as the player reads it: its translation when one is in use and has it,
// else the text as the game gives it (ui/model/texts.h).
inline QString shownText(const std::string& text) {
    return QCoreApplication::translate(kTextContext, text.c_str());
}

inline QColor toQt(Colour c) {
    return QColor(c.r, c.g, c.b);
}

// Windows font names reach installed fonts through the substitutions of ui/system/fonts.h.
inline QFont toQt(const Font& f) {
    QFont font(QString::fromStdString(f.family));
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    return font;
}

} // namespace ui
