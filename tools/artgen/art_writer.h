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

    // A finished file of another kind, written as it is.
    void bytes(const QString& name, const QByteArray& bytes) { write(name, bytes); }
    void fail() { ok_ = false; }

    bool ok() const { return ok_; }
    int written() const { return written_; }

private:
    bool check(const QString& name, const QImage& image, QSize size, int maxColours);
    void write(const QString& name, const QByteArray& bytes);

    QString dir_;
    bool ok_ = true;
    int written_ = 0;
};
