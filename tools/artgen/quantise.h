#pragma once
// Turns freely painted ARGB pictures into the small palettes the game ships.
// Everything here is integer arithmetic with fixed tie-breaking, so the same
// picture always gives the same bytes.
#include <QImage>
#include <QList>

// How semi-transparent edge pixels settle, since the game's palettes only know
// fully clear and fully opaque.
enum class Edge {
    Cut,       // half-opaque or more stays, with its own colour: for any background
    OverBlack, // blended onto black, only the faintest pixels drop: for the black battle field
};

enum class Dither {
    None,    // nearest palette colour
    Diffuse, // Floyd-Steinberg, serpentine; exact palette colours stay untouched
};

// Every pixel fully opaque or fully clear.
QImage settleAlpha(const QImage& argb, Edge edge);

// Up to maxColours colours that represent the opaque pixels well (median cut).
// A picture with few enough colours keeps them exactly.
QList<QRgb> medianCut(const QImage& settled, int maxColours);

// Maps a settled picture onto the palette. Clear pixels take the palette's clear
// entry (one with alpha 0), opaque ones the nearest opaque entry.
QImage toIndexed(const QImage& settled, const QList<QRgb>& palette, Dither dither);

// The usual sprite path: settle edges, find a palette with a clear entry first,
// map. maxColours counts the clear entry too.
QImage quantiseSprite(const QImage& argb, int maxColours, Edge edge, Dither dither = Dither::None);
