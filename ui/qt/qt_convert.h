#pragma once
// The runtime's plain values as Qt sees them.
#include "ui/model/geometry.h"
#include "ui/model/scene.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

namespace ui {

inline QRect toPixels(const TwipRect& r) {
    return QRect(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
                 twipsToPixels(r.height));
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
