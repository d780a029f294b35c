// artgen OUTDIR: draws every picture the game ships into OUTDIR.
// artgen --icons OUTDIR: draws the desktop's icon set of the game into OUTDIR.
// No clocks and no unseeded randomness, so each run writes the same bytes.
#include "app_icon.h"
#include "art_writer.h"
#include "fonts.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: artgen [--icons] OUTDIR\n");
        return 2;
    }
    const char* outArg = argv[argc - 1];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString outDir = QString::fromLocal8Bit(outArg);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "artgen: cannot create %s\n", outArg);
        return 1;
    }
    if (!fontsAvailable())
        return 1;

    ArtWriter out(outDir);
    if (icons) {
        writeAppIcons(out);
    } else {
        writeBackdrops(out);
        writePointer(out);
        writeCannons(out);
        writeShips(out);
        writeFire(out);
        writeHud(out);
        writeBonuses(out);
    }
    if (!out.ok())
        return 1;
    std::printf("artgen: %d files written to %s\n", out.written(), outArg);
    return 0;
}
