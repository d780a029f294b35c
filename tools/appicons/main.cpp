// appicons OUTDIR: draws the desktop's icon set of the game into OUTDIR (drommel-16.png ..
// drommel-256.png, drommel.svg). No clocks, no randomness: each run writes the same bytes.
#include "app_icon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

namespace {

// A write shorter than the array counts as a failure, and Qt's own error text is printed with the
// path.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "appicons: cannot write %s: %s\n", qPrintable(path),
                 qPrintable(file.errorString()));
    return false;
}

// Encodes into memory and returns an empty array when the encoder fails; main treats empty as
// failure and writes no file.
QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: appicons OUTDIR\n");
        return 2;
    }
    // The offscreen platform lets the tool run without a display; a platform already chosen in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "appicons: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int size : kIconSizes) {
        const QByteArray bytes = png(iconAt(size));
        // `ok` comes last so that writeFile still runs for every remaining size after an earlier
        // failure.
        ok = !bytes.isEmpty() &&
             writeFile(outDir + QStringLiteral("/drommel-%1.png").arg(size), bytes) && ok;
    }
    const QByteArray svg = iconSvg();
    ok = !svg.isEmpty() && writeFile(outDir + QStringLiteral("/drommel.svg"), svg) && ok;
    if (!ok)
        return 1;
    // One PNG per entry of kIconSizes plus the SVG, so seven sizes give 8 files.
    std::printf("appicons: %zu files written to %s\n", std::size(kIconSizes) + 1, argv[1]);
    return 0;
}
