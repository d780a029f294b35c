#pragma once
// PNG files read straight with libpng, the library Qt's own PNG reader uses. Through Qt, the
// first picture of a run first has Qt look through all its image-format plugins (most of a
// millisecond on the way to the first frame), though PNG needs none of them.
#include <QImage>
#include <QSize>

#include <string>

namespace ui {

struct PngRead {
    // The pixels, null when not read: Indexed8 for a paletted file, Grayscale8 for an opaque
    // grey one, RGB32 or (with transparency, not premultiplied) ARGB32 for the rest. The file's
    // text chunks come as the image's texts, as Qt gives them.
    QImage image;
    QSize size;            // as the header claims, once it was read
    bool tooLarge = false; // larger than allowed either way: refused before any pixel was read
    std::string problem;   // why there is no image
};

// Reads a PNG file held in memory, refusing one larger than `maxSidePx` either way.
PngRead readPng(const std::string& bytes, int maxSidePx);

} // namespace ui
