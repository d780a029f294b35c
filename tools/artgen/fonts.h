#pragma once
// The fonts the pictures use, from the Debian packages fonts-liberation2 and
// fonts-dejavu-core. A substitute font would silently change the artwork, so
// a missing one stops the run.
#include <QFont>

QFont titleFont(int pixelSize);    // Liberation Serif Bold
QFont subtitleFont(int pixelSize); // DejaVu Sans Bold

// Reports on stderr and returns false when either font is not installed.
bool fontsAvailable();
