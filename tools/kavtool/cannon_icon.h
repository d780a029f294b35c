#pragma once
// Cannon pictures as cannon files hold them: 32 × 32 icons. Shared by the cannon tool and the
// generator of the shipped cannons, so both write the same kind of bytes.
#include <QImage>
#include <string>

inline constexpr int kCannonPx = 32;

// `source` fitted into 32 × 32 (scaled smoothly, aspect kept, centred on transparency) when it
// has another size; a 32 × 32 picture is kept pixel for pixel.
QImage toCannonSize(const QImage& source);

// The bytes of an icon file holding `image` (which must be 32 × 32); empty if Qt cannot write it.
std::string iconFileBytes(const QImage& image);
