// artgen OUTDIR: draws every picture the game ships into OUTDIR. No clocks and
// no unseeded randomness, so each run writes the same bytes.
#include "art_writer.h"
#include "fonts.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTDIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "artgen: cannot create %s\n", argv[1]);
        return 1;
    }
    if (!fontsAvailable())
        return 1;

    ArtWriter out(outDir);
    writeBackdrops(out);
    writePointer(out);
    writeCannons(out);
    writeShips(out);
    writeFire(out);
    writeHud(out);
    writeBonuses(out);
    writeArrows(out);
    if (!out.ok())
        return 1;
    std::printf("artgen: %d files written to %s\n", out.written(), argv[1]);
    return 0;
}
