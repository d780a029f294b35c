#pragma once
// The game's icon as a desktop shows it: the window icon's drawing (tools/artgen/cannon.cpp),
// centred, at every size the hicolor theme asks for, and as SVG.
#include <QByteArray>
#include <QImage>

inline constexpr int kIconSizes[] = {16, 22, 32, 48, 64, 128, 256};

// A size × size picture with alpha.
QImage iconAt(int size);
// The same drawing as an SVG document; empty when the drawing used something SVG cannot hold.
QByteArray iconSvg();
