// Bonus tiles (shown stretched to 20 x 20, so drawn bold, pixel by pixel on a
// light tile that stands out on the black field) and the armour ring.
#include "art_writer.h"
#include "drawing.h"
#include "pictures.h"
#include "quantise.h"

#include <cmath>

namespace {

// Tile colours, shared by every bonus.
const std::pair<char, QRgb> kRim{'e', qRgb(150, 150, 162)};
const std::pair<char, QRgb> kTile{'f', qRgb(236, 236, 240)};

// Symbol colours used by more than one tile.
const std::pair<char, QRgb> kRed{'r', qRgb(224, 24, 20)};
const std::pair<char, QRgb> kYellow{'y', qRgb(255, 224, 60)};
const std::pair<char, QRgb> kBlack{'k', qRgb(16, 16, 20)};
const std::pair<char, QRgb> kSheen{'h', qRgb(96, 96, 108)};

// Appends the rim 'e' and tile 'f' colours after the symbol's own, so every tile's rows can use
// both. The result is cut down to at most 16 colours.
QImage tile(std::initializer_list<std::string_view> rows, Legend symbol) {
    symbol.push_back(kRim);
    symbol.push_back(kTile);
    return quantiseSprite(pixelMap(rows, symbol), 16, Edge::Cut);
}

QImage healthBonus() {
    return tile(
        {
            ".eeeeeeeeee.",
            "effffffffffe",
            "efffrrrrfffe",
            "efffrrrrfffe",
            "efrrrrrrrrfe",
            "efrrrrrrrrfe",
            "efrrrrrrrrfe",
            "efrrrrrrrrfe",
            "efffrrrrfffe",
            "efffrrrrfffe",
            "effffffffffe",
            ".eeeeeeeeee.",
        },
        {kRed});
}

QImage skullBonus() {
    return tile(
        {
            ".eeeeeeeeee.",
            "effmmmmmmffe",
            "efmmmmmmmmfe",
            "efmMMmmMMmfe",
            "efmMMmmMMmfe",
            "efmmmMMmmmfe",
            "emffmmmmffme",
            "efmmffffmmfe",
            "efffmmmmfffe",
            "efmmffffmmfe",
            "emffffffffme",
            ".eeeeeeeeee.",
        },
        {{'m', qRgb(220, 0, 220)}, {'M', qRgb(80, 0, 80)}});
}

// Black shell lying with its nose to the right, something rising above it.
QImage shellBonus(std::string_view r1, std::string_view r2, std::string_view r3,
                  std::string_view r4, std::string_view r5, Legend above) {
    // The caller's legend covers only the five rows above the shell, and this adds the shell's
    // black and sheen. The shell's rows after r5 are the same for both shell tiles.
    above.push_back(kBlack);
    above.push_back(kSheen);
    return tile(
        {
            ".eeeeeeeeee.",
            r1,
            r2,
            r3,
            r4,
            r5,
            "ekkkkkkkkffe",
            "ekhhhhhhhkke",
            "ekkkkkkkkkke",
            "ekkkkkkkkffe",
            "effffffffffe",
            ".eeeeeeeeee.",
        },
        above);
}

QImage fireShellBonus() {
    // Red and yellow rows above the shell.
    return shellBonus("efffffrffffe", "effrfrrfrffe", "effrrryrrffe", "efffryyyrffe",
                      "effrrrrrrffe", {kRed, kYellow});
}

QImage smokeShellBonus() {
    return shellBonus("effffsssfffe", "efffssSssffe", "effssSsssffe", "efssssSssffe",
                      "effsssssfffe", {{'s', qRgb(150, 150, 156)}, {'S', qRgb(100, 100, 108)}});
}

// Laser charge: three short beam pieces, cyan core in a blue glow.
QImage beamBonus() {
    return tile(
        {
            ".eeeeeeeeee.",
            "effffffffffe",
            "efbbbbbffffe",
            "ebcccccbfffe",
            "efbbbbbffffe",
            "effffbbbbbfe",
            "efffbcccccbe",
            "effffbbbbbfe",
            "efbbbbbffffe",
            "ebcccccbfffe",
            "efbbbbbffffe",
            ".eeeeeeeeee.",
        },
        {{'c', qRgb(40, 240, 255)}, {'b', qRgb(20, 60, 220)}});
}

// Shared by the pistol and the heavy gun, whose grip rows are identical.
const std::pair<char, QRgb> kGreen{'g', qRgb(30, 170, 30)};
const std::pair<char, QRgb> kDarkGreen{'G', qRgb(0, 90, 0)};
const std::pair<char, QRgb> kLightGreen{'l', qRgb(140, 240, 120)};

// A pistol facing right.
QImage gunBonus() {
    return tile(
        {
            ".eeeeeeeeee.",
            "effffffffffe",
            "effffffffffe",
            "ellllllllffe",
            "eggggggggGfe",
            "eggggggggffe",
            "efGGGfGffffe",
            "efGGGGGffffe",
            "eGGGfffffffe",
            "eGGGfffffffe",
            "effffffffffe",
            ".eeeeeeeeee.",
        },
        {kGreen, kDarkGreen, kLightGreen});
}

// The heavy gun: the same grip with a stack of blue barrels.
QImage heavyGunBonus() {
    // The pistol's grip rows, with the top rows swapped for alternating light and dark blue
    // barrels.
    return tile(
        {
            ".eeeeeeeeee.",
            "effffffffffe",
            "elllllbbbbbe",
            "egggggBBBBBe",
            "egggggbbbbbe",
            "egggggBBBBBe",
            "efGGGfGffffe",
            "efGGGGGffffe",
            "eGGGfffffffe",
            "eGGGfffffffe",
            "effffffffffe",
            ".eeeeeeeeee.",
        },
        {kGreen, kDarkGreen, kLightGreen, {'b', qRgb(60, 130, 255)}, {'B', qRgb(20, 40, 170)}});
}

// A ragged magenta ring; phase shifts the raggedness between the two frames.
QImage armourRing(double phase) {
    // The distance from the centre is compared with a radius that wobbles with the angle, so the
    // ring is ragged. Radius stays within 11.6 ± 1.7 and half-width within 1.4 to 2.2.
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Offsets from the 32 × 32 centre, measured at pixel centres (+0.5).
            const double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
            const double a = std::atan2(dy, dx);
            const double radius =
                11.6 + 1.0 * std::sin(5 * a + phase) + 0.7 * std::sin(9 * a - 2 * phase + 1);
            const double half = 1.4 + 0.8 * (1 + std::sin(7 * a + 3 * phase)) / 2;
            // Distance from the ring's centre line in half-widths. At phase 0 and angle 0, radius
            // is about 12.19 and half is 1.8, so a pixel 1.0 off the line gives 0.56, the middle
            // magenta.
            const double off = std::abs(std::hypot(dx, dy) - radius) / half;
            // Pixels with off ≥ 1.0 stay fully transparent.
            QRgb c = qRgba(0, 0, 0, 0);
            if (off < 0.45)
                c = qRgb(255, 150, 255);
            else if (off < 0.8)
                c = qRgb(240, 40, 240);
            else if (off < 1.0)
                c = qRgb(160, 0, 170);
            image.setPixel(x, y, c);
        }
    }
    return quantiseSprite(image, 16, Edge::Cut);
}

} // namespace

void writeBonuses(ArtWriter& out) {
    // Every bonus tile is 12 × 12, matching its twelve rows.
    const QSize size(12, 12);
    const QImage bonuses[] = {healthBonus(), skullBonus(), fireShellBonus(), smokeShellBonus(),
                              beamBonus(),   gunBonus(),   heavyGunBonus()};
    // The array order gives the file numbers, bon0 for health through bon6 for the heavy gun.
    for (int i = 0; i < 7; ++i)
        out.png(QStringLiteral("bon%1.png").arg(i), bonuses[i], size, 16);
    out.png(QStringLiteral("arm0.png"), armourRing(0.0), QSize(32, 32), 16);
    // The second frame shifts every sine term, so the ragged edge moves between arm0 and arm1.
    out.png(QStringLiteral("arm1.png"), armourRing(M_PI / 2.5), QSize(32, 32), 16);
}
