#pragma once
// The menu backdrops come as large uncompressed paletted BMP files. Read straight into runs of
// one colour they skip Qt's decoder and a full-size image on the way to the first frame.
#include "ui/pictures/run_length_image.h"

#include <optional>
#include <string>

namespace ui {

// The runs of an uncompressed 4- or 8-bit bottom-up BMP with the common 40-byte header, of at
// least `minPixels` pixels and at most `maxSidePx` a side. Nothing for any other file, damaged
// or not, and for a picture whose runs would not be smaller than its pixels: those are left to
// the general decoder, which reads the rest and says what is wrong.
std::optional<RunLengthImage> runsFromPalettedBmp(const std::string& bytes, int maxSidePx,
                                                  long long minPixels);

} // namespace ui
