#pragma once
// Writes finished pictures into the output folder and checks each against its
// promised size and colour count, so a drawing mistake fails the run loudly.
#include <QImage>
#include <QSize>
#include <QString>

class ArtWriter {
public:
    explicit ArtWriter(QString dir) : dir_(std::move(dir)) {}

    // Indexed PNG with at most maxColours palette entries.
    void png(const QString& name, const QImage& indexed, QSize size, int maxColours);
    // 4-bit BMP with a 16-entry palette.
    void bmp4(const QString& name, const QImage& indexed, QSize size);
    // Full-colour PNG with alpha, for the desktop's icons.
    void rgbaPng(const QString& name, const QImage& argb, QSize size);
    // Any other file, written as given.
    void file(const QString& name, const QByteArray& bytes) { write(name, bytes); }
    // Marks the run as failed after a problem the caller has reported.
    void fail() { ok_ = false; }

    bool ok() const { return ok_; }
    int written() const { return written_; }

private:
    void encodePng(const QString& name, const QImage& image);
    bool check(const QString& name, const QImage& image, QSize size, int maxColours);
    void write(const QString& name, const QByteArray& bytes);

    QString dir_;
    bool ok_ = true;
    int written_ = 0;
};
