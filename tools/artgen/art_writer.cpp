/*
 * Writes generated pictures into dir_. png and bmp4 first run check, then encode, then write. Each
 * failure prints to stderr and clears ok_ without stopping, so one run reports every bad picture.
 * written_ counts only files that were actually written.
 */
#include "art_writer.h"

#include "bmp4.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <cstdio>

// Checks run in order (format, size, then palette size) and only the first failure is reported.
// colorCount is the palette's length, not the number of colours the pixels use.
bool ArtWriter::check(const QString& name, const QImage& image, QSize size, int maxColours) {
    QString problem;
    if (image.format() != QImage::Format_Indexed8)
        problem = QStringLiteral("is not an indexed image");
    else if (image.size() != size)
        problem = QStringLiteral("is %1x%2, expected %3x%4")
                      .arg(image.width())
                      .arg(image.height())
                      .arg(size.width())
                      .arg(size.height());
    else if (image.colorCount() > maxColours)
        problem = QStringLiteral("has %1 colours, at most %2 allowed")
                      .arg(image.colorCount())
                      .arg(maxColours);
    if (problem.isEmpty())
        return true;
    std::fprintf(stderr, "artgen: %s %s\n", qPrintable(name), qPrintable(problem));
    ok_ = false;
    return false;
}

void ArtWriter::png(const QString& name, const QImage& indexed, QSize size, int maxColours) {
    if (!check(name, indexed, size, maxColours))
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding into memory first means a failed encode never opens or truncates the output file.
    QImageWriter writer(&buffer, "png");
    if (!writer.write(indexed)) {
        std::fprintf(stderr, "artgen: cannot encode %s: %s\n", qPrintable(name),
                     qPrintable(writer.errorString()));
        ok_ = false;
        return;
    }
    write(name, bytes);
}

void ArtWriter::bmp4(const QString& name, const QImage& indexed, QSize size) {
    // Four bits per pixel address at most 16 palette entries, so the limit is fixed here.
    if (!check(name, indexed, size, 16))
        return;
    write(name, encodeBmp4(indexed));
}

void ArtWriter::write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_ + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", qPrintable(file.fileName()),
                     qPrintable(file.errorString()));
        ok_ = false;
        return;
    }
    // Counted only after the full array reached the file.
    ++written_;
}
