/*
 * Records painting as SVG text. SvgRecorder is the device, and its SvgPaintEngine turns each draw
 * call into one `<path>` element appended to `body`; gradient definitions go into `defs`. svg()
 * wraps both in a document whose viewBox is size_ × size_. Pen, brush and transform are read from
 * the painter state at each draw. Every number passes through num, so the same drawing gives the
 * same bytes. Anything the engine cannot express prints a message and clears `ok`, but drawing
 * goes on, so every problem in a drawing is reported.
 */
#include "svg_recorder.h"

#include <QBrush>
#include <QGradient>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QTransform>
#include <cstdio>

namespace {

// Short, fixed spelling of numbers: the same bytes on every run.
QString num(double v) {
    // Three decimals, then trailing zeros and a bare dot are chopped while a dot remains: 2.500
    // gives "2.5" and 3.000 gives "3".
    QString s = QString::number(v, 'f', 3);
    while (s.contains(QLatin1Char('.')) &&
           (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    // A tiny negative such as -0.0001 formats as "-0.000" and trims to "-0", which is spelled "0".
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString colour(const QColor& c) {
    // HexRgb drops alpha; callers add fill-opacity, stroke-opacity or stop-opacity when alpha is
    // not 255.
    return c.name(QColor::HexRgb);
}

// A subpath that ends where it began is closed, as Qt's stroker takes it.
QString pathData(const QPainterPath& path) {
    QString d;
    QPointF start;
    QPointF last;
    const auto closeIfBack = [&] {
        if (!d.isEmpty() && last == start)
            d += QLatin1Char('Z');
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfBack();
            d += QStringLiteral("M%1 %2").arg(num(e.x), num(e.y));
            start = last = e;
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L%1 %2").arg(num(e.x), num(e.y));
            last = e;
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(end.x), num(end.y));
            last = end;
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break; // consumed with its curve
        }
    }
    closeIfBack();
    return d;
}

} // namespace

class SvgPaintEngine : public QPaintEngine {
public:
    SvgPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // Nothing is cached; record reads the current pen, brush and transform from `state` at each
    // draw.
    void updateState(const QPaintEngineState&) override {}

    void drawPath(const QPainterPath& path) override { record(path, true); }
    // A polyline gets no fill. Other modes are closed; WindingMode keeps a winding rule, and the
    // rest get odd-even, which record writes as fill-rule="evenodd".
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            record(path, false);
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        record(path, true);
    }
    // Each line becomes its own unfilled path, drawn by the pen only.
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            QPainterPath path(lines[i].p1());
            path.lineTo(lines[i].p2());
            record(path, false);
        }
    }
    void drawEllipse(const QRectF& r) override {
        QPainterPath path;
        path.addEllipse(r);
        record(path, true);
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            record(path, true);
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {
        unsupported("pixmap");
    }
    void drawTextItem(const QPointF&, const QTextItem&) override { unsupported("text"); }

    QByteArray body;
    QByteArray defs;
    bool ok = true;

private:
    void unsupported(const char* what) {
        std::fprintf(stderr, "artgen: the SVG recorder cannot draw a %s\n", what);
        ok = false;
    }

    // Returns the SVG paint value: "none", a hex colour, or url(#gN) for a linear or radial
    // gradient without a brush transform. Each gradient call appends a new definition numbered g1,
    // g2, … even when the gradient repeats. userSpaceOnUse puts the gradient in the path's own
    // coordinates under its transform.
    QString paint(const QBrush& brush) {
        if (brush.style() == Qt::NoBrush)
            return QStringLiteral("none");
        if (brush.style() == Qt::SolidPattern)
            return colour(brush.color());
        const QGradient* g = brush.gradient();
        if (!g ||
            (g->type() != QGradient::LinearGradient && g->type() != QGradient::RadialGradient) ||
            !brush.transform().isIdentity()) {
            unsupported("brush of this kind");
            return QStringLiteral("none");
        }
        const QString id = QStringLiteral("g%1").arg(++gradients_);
        QString def;
        if (g->type() == QGradient::LinearGradient) {
            const auto* l = static_cast<const QLinearGradient*>(g);
            def = QStringLiteral("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                 "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">")
                      .arg(id, num(l->start().x()), num(l->start().y()), num(l->finalStop().x()),
                           num(l->finalStop().y()));
        } else {
            const auto* r = static_cast<const QRadialGradient*>(g);
            def = QStringLiteral("<radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                 "cx=\"%2\" cy=\"%3\" r=\"%4\" fx=\"%5\" fy=\"%6\">")
                      .arg(id, num(r->center().x()), num(r->center().y()), num(r->radius()),
                           num(r->focalPoint().x()), num(r->focalPoint().y()));
        }
        for (const QGradientStop& stop : g->stops()) {
            def += QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\"")
                       .arg(num(stop.first), colour(stop.second));
            if (stop.second.alpha() != 255)
                def += QStringLiteral(" stop-opacity=\"%1\"").arg(num(stop.second.alphaF()));
            def += QStringLiteral("/>");
        }
        def += g->type() == QGradient::LinearGradient ? QStringLiteral("</linearGradient>\n")
                                                      : QStringLiteral("</radialGradient>\n");
        defs += def.toUtf8();
        return QStringLiteral("url(#%1)").arg(id);
    }

    // Builds one element. Qt's transform goes out as matrix(m11 m12 m21 m22 dx dy), which is SVG's
    // a b c d e f order. fill-opacity is written only for solid brushes; a gradient's alpha lives
    // on its stops.
    void record(const QPainterPath& path, bool fillable) {
        const QPen pen = state->pen();
        const QBrush brush = fillable ? state->brush() : QBrush();
        QString e = QStringLiteral("<path d=\"%1\"").arg(pathData(path));
        const QTransform t = state->transform();
        if (!t.isIdentity())
            e += QStringLiteral(" transform=\"matrix(%1 %2 %3 %4 %5 %6)\"")
                     .arg(num(t.m11()), num(t.m12()), num(t.m21()), num(t.m22()), num(t.dx()),
                          num(t.dy()));
        e += QStringLiteral(" fill=\"%1\"").arg(paint(brush));
        if (brush.style() != Qt::NoBrush && path.fillRule() == Qt::OddEvenFill)
            e += QStringLiteral(" fill-rule=\"evenodd\"");
        if (brush.style() == Qt::SolidPattern && brush.color().alpha() != 255)
            e += QStringLiteral(" fill-opacity=\"%1\"").arg(num(brush.color().alphaF()));
        if (pen.style() == Qt::NoPen) {
            e += QStringLiteral(" stroke=\"none\"");
        } else {
            // An unsupported pen is flagged but still written as a plain solid stroke, so the
            // document stays well-formed.
            if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
                pen.isCosmetic())
                unsupported("pen of this kind");
            e += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                     .arg(colour(pen.color()), num(pen.widthF()));
            if (pen.color().alpha() != 255)
                e += QStringLiteral(" stroke-opacity=\"%1\"").arg(num(pen.color().alphaF()));
            // FlatCap matches SVG's default butt cap and miter joins match SVG's default, so
            // neither is written.
            e += pen.capStyle() == Qt::FlatCap    ? QString()
                 : pen.capStyle() == Qt::RoundCap ? QStringLiteral(" stroke-linecap=\"round\"")
                                                  : QStringLiteral(" stroke-linecap=\"square\"");
            e += pen.joinStyle() == Qt::RoundJoin   ? QStringLiteral(" stroke-linejoin=\"round\"")
                 : pen.joinStyle() == Qt::BevelJoin ? QStringLiteral(" stroke-linejoin=\"bevel\"")
                                                    : QString();
        }
        e += QStringLiteral("/>\n");
        body += e.toUtf8();
    }

    int gradients_ = 0;
};

// The engine is held by unique_ptr, and the destructor is defaulted here where SvgPaintEngine is a
// complete type.
SvgRecorder::SvgRecorder(int size) : size_(size), engine_(std::make_unique<SvgPaintEngine>()) {}

SvgRecorder::~SvgRecorder() = default;

// Returns the same engine on each call, so every painter on this device adds to one body.
QPaintEngine* SvgRecorder::paintEngine() const {
    return engine_.get();
}

bool SvgRecorder::ok() const {
    return engine_->ok;
}

// The defs element is always emitted, even when empty; the document reflects whatever has been
// drawn so far.
QByteArray SvgRecorder::svg() const {
    const QByteArray n = QByteArray::number(size_);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           n + "\" height=\"" + n + "\" viewBox=\"0 0 " + n + " " + n + "\">\n<defs>\n" +
           engine_->defs + "</defs>\n" + engine_->body + "</svg>\n";
}

int SvgRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        return size_;
    case PdmWidthMM:
    case PdmHeightMM:
        // 96 units per inch is 25.4/96 mm per unit; integer division turns size 32 into 8128 / 960
        // = 8 mm.
        return size_ * 254 / 960; // at 96 dots per inch
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    // Metrics not listed report 0.
    return 0;
}
