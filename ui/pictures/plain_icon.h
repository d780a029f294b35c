#pragma once
// Window icons made of one picture. Qt's own icons put every pixmap they hand out in its pixmap
// cache, whose clean-up timer then wakes the idle game half a minute after the first window.
#include <QIcon>
#include <QImage>

namespace ui {

// The picture at its own size, or scaled down to fit a smaller request; never scaled up.
QIcon plainIcon(const QImage& picture);

} // namespace ui
