#pragma once
// Windows BMP, 4 bits per pixel, uncompressed: the format of the menu backdrops.
#include <QByteArray>
#include <QImage>

// Packs an indexed image (at most 16 colours) into a complete BMP file.
QByteArray encodeBmp4(const QImage& indexed);
