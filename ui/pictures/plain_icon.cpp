/*
 * Wraps one pixmap in a QIconEngine, so a QIcon hands it out through this engine alone. actualSize
 * decides the size shown: the pixmap's own when it fits the request, else scaled down keeping its
 * aspect ratio. pixmap scales to that size, and paint centres the result in the given rectangle.
 */
#include "ui/pictures/plain_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace ui {
namespace {

class PlainIconEngine : public QIconEngine {
public:
    explicit PlainIconEngine(QPixmap pixmap) : pixmap_(std::move(pixmap)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap shown = pixmap(rect.size(), mode, state);
        QRect box(QPoint(), shown.size());
        box.moveCenter(rect.center());
        painter->drawPixmap(box, shown);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize own = pixmap_.size();
        // A 64 x 32 pixmap asked for at 16 x 16 gives 16 x 8; asked for at 100 x 100 it stays 64 x
        // 32.
        return own.width() <= size.width() && own.height() <= size.height()
                   ? own
                   : own.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize fit = actualSize(size, mode, state);
        // An empty fit, as from a zero-sized request, gives the unscaled pixmap rather than an
        // empty one.
        if (fit == pixmap_.size() || fit.isEmpty())
            return pixmap_;
        // The aspect ratio is already kept by actualSize, so the scale may ignore it here.
        return pixmap_.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {pixmap_.size()}; }

    QIconEngine* clone() const override { return new PlainIconEngine(pixmap_); }
    QString key() const override { return QStringLiteral("drommel-plain"); }

private:
    QPixmap pixmap_;
};

} // namespace

QIcon plainIcon(const QImage& picture) {
    if (picture.isNull())
        return {};
    return QIcon(new PlainIconEngine(QPixmap::fromImage(picture)));
}

} // namespace ui
