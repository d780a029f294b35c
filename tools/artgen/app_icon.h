#pragma once
class ArtWriter;

// drommel-16.png .. drommel-256.png and drommel.svg: the icons a desktop shows for the game.
void writeAppIcons(ArtWriter& out);
