#pragma once
// One entry point per family of pictures; each writes its files through the writer.
class ArtWriter;
#include "translations.h"

#include <vector>

// backdrop_*.bmp, and backdrop_*_<code>.bmp in each translation's language
void writeBackdrops(ArtWriter& out, const std::vector<Translation>& translations);
void writePointer(ArtWriter& out);     // pointer.png
void writeCannons(ArtWriter& out);     // kavPly1.png, kavPly2.png, icon.png
void writeShips(ArtWriter& out);       // PL.png, PR.png, battle_icon.png
void writeFire(ArtWriter& out);        // expl00..15.png, smoke.png, spark.png, burst.png
void writeHud(ArtWriter& out);         // wpn*.png, ptr*.png, cross.png
void writeBonuses(ArtWriter& out);     // bon0..6.png, arm0.png, arm1.png
void writeCannonFiles(ArtWriter& out); // *.kav, for Images/
void writeArrows(ArtWriter& out);      // arrow_up.png, arrow_down.png
// captions.png, and captions_<code>.png in each translation's language
void writeCaptions(ArtWriter& out, const std::vector<Translation>& translations);
