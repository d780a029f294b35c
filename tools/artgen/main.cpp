// artgen OUTDIR [CANNONDIR] [--translations QMDIR]: draws every picture the game ships into
// OUTDIR, the cannon files into CANNONDIR when it is given, and the captions in the language of
// each translation in QMDIR (the built translations/drommel_<code>.qm) when that is given. No
// clocks and no unseeded randomness, so each run writes the same bytes.
#include "art_writer.h"
#include "fonts.h"
#include "pictures.h"
#include "translations.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QString translationsDir;
    if (argc >= 4 && QByteArray(argv[argc - 2]) == "--translations") {
        translationsDir = QString::fromLocal8Bit(argv[argc - 1]);
        argc -= 2;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: artgen OUTDIR [CANNONDIR] [--translations QMDIR]\n");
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

    const std::optional<std::vector<Translation>> translations = loadTranslations(translationsDir);
    if (!translations)
        return 1;
    ArtWriter out(outDir);
    writeBackdrops(out, *translations);
    writePointer(out);
    writeCannons(out);
    writeShips(out);
    writeFire(out);
    writeHud(out);
    writeBonuses(out);
    writeArrows(out);
    writeCaptions(out, *translations);
    if (!out.ok())
        return 1;
    std::printf("artgen: %d files written to %s\n", out.written(), argv[1]);

    if (argc == 3) {
        const QString cannonDir = QString::fromLocal8Bit(argv[2]);
        if (!QDir().mkpath(cannonDir)) {
            std::fprintf(stderr, "artgen: cannot create %s\n", argv[2]);
            return 1;
        }
        ArtWriter cannons(cannonDir);
        writeCannonFiles(cannons);
        if (!cannons.ok())
            return 1;
        std::printf("artgen: %d cannon files written to %s\n", cannons.written(), argv[2]);
    }
    return 0;
}
