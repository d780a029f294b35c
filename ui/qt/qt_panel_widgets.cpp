/*
 * Builds the Qt widgets for the panel kinds of control and keeps each one bound to its control. A
 * BoundWidget places itself at its control's rectangle, scaled, and registers as the control's
 * view, so the model calls refresh() after a change; detach() cuts the link before the form can
 * go. A panel widget is also its scene's view, builds widgets for its own controls under itself,
 * and paints its back, border and scene through its own caption cache. The buttons paint at the
 * draw scale and run a click only after a left press and release inside them, touching nothing
 * afterwards.
 */
#include "ui/qt/qt_panel_widgets.h"

#include "ui/model/error_policy.h"
#include "ui/model/panel.h"
#include "ui/pictures/picture_data.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_display_mode.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/qt_sunken_edge.h"
#include "ui/system/fonts.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace ui {

BoundWidget::BoundWidget(Control& model, QWidget* parent) : QWidget(parent), model_(&model) {
    // The control's rectangle comes in twips and is turned into pixels before placing; the widget
    // never takes keyboard focus.
    placeScaled(this, toPixels(model.rect()), true); // each kind paints itself at the scale
    setFocusPolicy(Qt::NoFocus);
    model.attachView(this);
}

BoundWidget::~BoundWidget() {
    // Qualified call: during base destruction a subclass's override cannot run, so PanelWidget
    // clears its scene's view in its own destructor.
    BoundWidget::detach();
}

void BoundWidget::detach() {
    // Only a link that still points here is cleared, so a newer view of the same control keeps its
    // place; model_ becomes null, so a second detach does nothing.
    if (model_ && model_->view() == this)
        model_->attachView(nullptr);
    model_ = nullptr;
}

namespace {

// Runs a click handler; it may unload the form and so destroy the widget: nothing after it.
template <class Model> void clickOf(Control* model) {
    // The caller picks Model to match its own control; the lambda holds only the control, not the
    // widget.
    auto* m = static_cast<Model*>(model);
    runGuarded([m] { m->click(); });
}

class PanelWidget : public BoundWidget, public SceneView {
public:
    PanelWidget(Panel& model, QWidget* parent, Runtime& runtime) : BoundWidget(model, parent) {
        // Every paint fills the whole rectangle with the panel's back, so Qt need not erase it
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        buildControlWidgets(model.controls(), this, runtime);
        model.scene().setView(this);
        setVisible(model.visible());
    }
    ~PanelWidget() override {
        // After detach() the panel may be gone, so its scene is only reached while model_ is set.
        if (model_)
            panel().scene().setView(nullptr);
    }
    void refresh() override {
        if (model_)
            setVisible(panel().visible());
    }
    void invalidate(const TwipRect& r) override {
        // The rectangle grows by a pixel each side before scaling (a 10x10 area becomes 12x12), so
        // an edge that twip rounding shifts is still repainted.
        update(scaledRegion(toPixels(r).adjusted(-1, -1, 1, 1), drawScaleOf(this)));
    }
    void detach() override {
        if (model_)
            panel().scene().setView(nullptr);
        BoundWidget::detach();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        if (!model_)
            return;
        // At scale s the clip is set in window pixels, then the painter is scaled and the region
        // turned into game pixels for paintScene; a 640x480 widget at s=2 paints a 320x240 game
        // rectangle.
        const int s = drawScaleOf(this);
        const QRect r(0, 0, width() / s, height() / s);
        QRegion region = e->region();
        if (s > 1) {
            p.setClipRegion(region);
            p.scale(s, s);
            region = gameRegionOf(region, s);
        }
        p.fillRect(r, toQt(panel().back()));
        // Grey outer and white inner outline; the rectangles are cut by one and two pixels so both
        // lines stay inside r.
        if (panel().border()) {
            p.setPen(QColor(128, 128, 128));
            drawPixelRect(p, r.adjusted(0, 0, -1, -1));
            p.setPen(Qt::white);
            drawPixelRect(p, r.adjusted(1, 1, -2, -2));
        }
        paintScene(p, panel().scene(), region, captions_);
    }

private:
    Panel& panel() { return *static_cast<Panel*>(model_); }
    CaptionLayouts captions_;
};

class PictureButtonWidget : public BoundWidget {
public:
    PictureButtonWidget(PictureButton& model, QWidget* parent) : BoundWidget(model, parent) {}
    void refresh() override { update(); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!model_)
            return;
        const QImage image = imageOf(static_cast<PictureButton*>(model_)->picture());
        // A null image paints nothing at all.
        if (!image.isNull()) {
            QPainter p(this);
            const int s = drawScaleOf(this);
            p.scale(s, s);
            p.drawImage(QPoint(0, 0), image);
        }
    }
    // Only a left press arms a click; any other press disarms it.
    void mousePressEvent(QMouseEvent* e) override { held_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool click =
            held_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        held_ = false;
        if (click && model_)
            clickOf<PictureButton>(model_);
    }

private:
    bool held_ = false;
};

// A widget in the game's font that paints its control afresh after every change.
template <class Model> class PaintedWidget : public BoundWidget {
public:
    PaintedWidget(Model& model, QWidget* parent) : BoundWidget(model, parent) {
        // A default Font is the game's font for every painted control.
        setFont(toQt(Font{}));
    }
    void refresh() override { update(); }

protected:
    virtual void paint(QPainter& p, const Model& model) = 0;
    // The widget's rectangle in game pixels: the painter is scaled.
    QRect gameRect() const {
        const int s = drawScaleOf(this);
        // Integer division drops a partial game pixel: a width of 641 at s=2 gives 320.
        return QRect(0, 0, this->width() / s, this->height() / s);
    }
    void paintEvent(QPaintEvent*) override {
        if (!model_)
            return;
        QPainter p(this);
        const int s = drawScaleOf(this);
        p.scale(s, s);
        paint(p, *static_cast<Model*>(model_));
    }
};

class FieldBoxWidget : public PaintedWidget<FieldBox> {
public:
    using PaintedWidget::PaintedWidget;

protected:
    void paint(QPainter& p, const FieldBox& box) override {
        const QRect r = gameRect();
        p.fillRect(r, toQt(box.back()));
        drawSunkenEdge(p, r);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, shownText(box.text()));
    }
};

class FacePushButtonWidget : public PaintedWidget<FacePushButton> {
public:
    using PaintedWidget::PaintedWidget;

protected:
    void paint(QPainter& p, const FacePushButton& b) override {
        const QRect r = gameRect();
        p.fillRect(r, toQt(b.back()));
        // A raised edge that sinks while the button is held.
        const QColor light = held_ ? QColor(64, 64, 64) : Qt::white;
        const QColor dark = held_ ? Qt::white : QColor(64, 64, 64);
        p.setPen(Qt::black);
        drawPixelRect(p, r.adjusted(0, 0, -1, -1));
        p.setPen(light);
        drawPixelLine(p, 1, 1, r.width() - 3, 1);
        drawPixelLine(p, 1, 1, 1, r.height() - 3);
        p.setPen(dark);
        drawPixelLine(p, 1, r.height() - 2, r.width() - 2, r.height() - 2);
        drawPixelLine(p, r.width() - 2, 1, r.width() - 2, r.height() - 2);
        p.setPen(Qt::black);
        // The caption moves one pixel down and right while held, with the edge.
        const int shift = held_ ? 1 : 0;
        p.drawText(r.adjusted(2 + shift, 2 + shift, -2 + shift, -2 + shift),
                   Qt::AlignCenter | Qt::TextWordWrap, shownText(b.caption()));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            held_ = true;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !held_)
            return;
        held_ = false;
        // The repaint is asked for before the click, which may delete the widget.
        update();
        if (rect().contains(e->position().toPoint()) && model_)
            clickOf<FacePushButton>(model_);
    }

private:
    bool held_ = false;
};

} // namespace

bool buildPanelWidget(Control& control, QWidget* parent, Runtime& runtime) {
    // Each kind is tried in turn; the widget belongs to its Qt parent, so its pointer is not kept.
    // False lets the caller try other kinds.
    if (auto* panel = dynamic_cast<Panel*>(&control))
        new PanelWidget(*panel, parent, runtime);
    else if (auto* picture = dynamic_cast<PictureButton*>(&control))
        new PictureButtonWidget(*picture, parent);
    else if (auto* field = dynamic_cast<FieldBox*>(&control))
        new FieldBoxWidget(*field, parent);
    else if (auto* face = dynamic_cast<FacePushButton*>(&control))
        new FacePushButtonWidget(*face, parent);
    else
        return false;
    return true;
}

} // namespace ui
