#pragma once
// A paint device that records what a QPainter draws as SVG, so a vector picture and its
// bitmaps come from the same drawing code. It knows what the icon drawings use: paths,
// ellipses, polygons and lines with solid or gradient fills and plain pens.
#include <QByteArray>
#include <QPaintDevice>
#include <memory>

class SvgPaintEngine;

class SvgRecorder : public QPaintDevice {
public:
    // A canvas of size × size user units.
    explicit SvgRecorder(int size);
    ~SvgRecorder() override;

    QPaintEngine* paintEngine() const override;
    // The finished document; false from ok() when something was drawn that it cannot record.
    QByteArray svg() const;
    bool ok() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int size_;
    std::unique_ptr<SvgPaintEngine> engine_;
};
