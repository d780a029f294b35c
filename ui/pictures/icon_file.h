#pragma once
// Icon files (ICO) looked at before any decoder sees them: the picture shown is the icon's first
// image, which is either a PNG file or a bitmap without its file header. Both kinds go only to
// readers whose work the size bounds, the bitmap once its header claims no more than the bound.
#include <string>
#include <string_view>

namespace ui {

// True when the bytes start like an icon file (not a cursor).
bool isIcon(std::string_view bytes);

struct IconImage {
    enum class Kind { None, Png, Bitmap } kind = Kind::None;
    // Png: the PNG file of the first image. Bitmap: an icon file holding only the first image.
    std::string bytes;
    std::string problem; // why there is none
};

// The first image of an icon file; a bitmap wider or taller than `maxSidePx` is refused here.
IconImage firstIconImage(std::string_view bytes, int maxSidePx);

} // namespace ui
