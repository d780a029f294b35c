#include "ui/qt/round_button_widget.h"

#include "ui/model/error_policy.h"
#include "ui/model/geometry.h"
#include "ui/qt/caption_art.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_display_mode.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <map>
#include <tuple>
#include <vector>

namespace ui {
namespace {

constexpr int kShift = 16, kCtrl = 17, kAlt = 18;
const QColor kBackground(192, 192, 192);

QColor mix(QColor from, QColor to, double t) {
    auto channel = [t](int a, int b) { return roundHalfEven(a + (b - a) * t); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

std::vector<QColor> gradient(QColor outer, QColor inner, int rings) {
    std::vector<QColor> colours;
    for (int i = 0; i < rings; ++i)
        colours.push_back(mix(outer, inner, rings > 1 ? double(i) / (rings - 1) : 1.0));
    return colours;
}

struct Artwork {
    std::vector<QColor> rings; // outermost first
    double margin;             // gap from the picture's edge to the outer ring, of its size
};

const Artwork& artwork(RoundButtonWidget::Look look) {
    static const Artwork normal = [] {
        // The green disc brightens towards the middle, then dims a little at its very centre.
        Artwork a{gradient(QColor(41, 109, 8), QColor(73, 218, 4), 25), 20.0 / 1190};
        a.rings.push_back(QColor(71, 210, 4));
        a.rings.push_back(QColor(69, 201, 4));
        return a;
    }();
    static const Artwork hover{gradient(QColor(71, 67, 15), QColor(255, 243, 164), 12),
                               20.0 / 1020};
    static const Artwork pressed{gradient(QColor(4, 187, 187), QColor(62, 251, 250), 12),
                                 20.0 / 1190};
    switch (look) {
    case RoundButtonWidget::Look::Hover:
        return hover;
    case RoundButtonWidget::Look::Pressed:
        return pressed;
    case RoundButtonWidget::Look::Normal:
        break;
    }
    return normal;
}

QImage render(RoundButtonWidget::Look look, QSize size, qreal dpr) {
    QImage image(size * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(kBackground);
    const Artwork& art = artwork(look);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const double rx = size.width() * (0.5 - art.margin);
    const double ry = size.height() * (0.5 - art.margin);
    const int n = int(art.rings.size());
    for (int i = 0; i < n; ++i) {
        const double scale = double(n - i) / n;
        p.setBrush(art.rings[i]);
        p.drawEllipse(centre, rx * scale, ry * scale);
    }
    return image;
}

// Drawing 27 antialiased ellipses per paint is too slow for a menu full of buttons. The game
// has a handful of button sizes, so every look is kept for the whole run: Qt's own pixmap cache
// would wake the idle menu 30 s after the first button was drawn to look for pixmaps to drop.
const QImage& cachedLook(RoundButtonWidget::Look look, QSize size, qreal dpr) {
    static std::map<std::tuple<int, int, int, qreal>, QImage> looks;
    QImage& image = looks[{int(look), size.width(), size.height(), dpr}];
    if (image.isNull())
        image = render(look, size, dpr);
    return image;
}

// CreateEllipticRgn(1, 1, right, bottom): the right and bottom edges lie outside.
QRegion ellipseRegion(double widthTwips, double heightTwips) {
    const int left = 1, top = 1; // the picture sits at the control's own origin
    const int right = twipsToPixels(widthTwips);
    const int bottom = twipsToPixels(heightTwips);
    if (right <= left || bottom <= top)
        return QRegion();
    return QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), QRegion::Ellipse);
}

} // namespace

RoundButtonWidget::RoundButtonWidget(RoundButton& model, KeyState& keys, QWidget* parent,
                                     const CaptionSheet* captions)
    : QWidget(parent), model_(&model), keys_(keys), caption_(shownText(model.caption())),
      captions_(captions), pressed_(model.pressed()) {
    placeScaled(this, toPixels(model.rect()), true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    look_ = latchedLook();
    shapeToEllipse();
    model.attachView(this);
}

RoundButtonWidget::~RoundButtonWidget() {
    if (model_ && model_->view() == this)
        model_->attachView(nullptr);
}

void RoundButtonWidget::detach() {
    model_ = nullptr;
}

RoundButtonWidget::Look RoundButtonWidget::look() const {
    // Every paint applies the latch, also while the pointer is over the button or holds it.
    return latchedLook();
}

void RoundButtonWidget::refresh() {
    if (!model_)
        return;
    // The model says only that something changed: the caption, or Pressed (perhaps set again
    // to the value it had, which still re-applies it).
    const QString caption = shownText(model_->caption());
    const bool captionChanged = caption != caption_;
    if (captionChanged) {
        caption_ = caption;
        update();
    }
    const std::int32_t pressed = model_->pressed();
    if (pressed != pressed_ || !captionChanged) {
        pressed_ = pressed;
        applyPressed(pressed_);
    }
}

void RoundButtonWidget::showLook(Look look) {
    if (look_ == look)
        return;
    look_ = look;
    update();
}

void RoundButtonWidget::startHover() {
    showLook(Look::Hover);
}

void RoundButtonWidget::endHover() {
    showLook(pressed_ == 0 || pressed_ == 2 ? Look::Normal : Look::Pressed);
}

void RoundButtonWidget::applyPressed(std::int32_t state) {
    if (state == 0)
        return;
    if (state == 1)
        showLook(Look::Pressed);
    else if (state == 2)
        showLook(Look::Normal);
    shapeToEllipse();
}

QSize RoundButtonWidget::gameSize() const {
    const int s = drawScaleOf(this);
    return size() / s;
}

void RoundButtonWidget::shapeToEllipse() {
    // The shape in game pixels, each one a square of the scale: a click outside it misses as
    // it does at 1x.
    const QSize game = gameSize();
    setMask(
        scaledRegion(ellipseRegion(game.width() * kTwipsPerPixel, game.height() * kTwipsPerPixel),
                     drawScaleOf(this)));
}

RoundButtonWidget::Look RoundButtonWidget::latchedLook() const {
    switch (pressed_) {
    case 1:
        return Look::Pressed;
    case 2:
        return Look::Normal;
    default:
        return look_;
    }
}

bool RoundButtonWidget::insideShape(const QPoint& pos) const {
    return mask().isEmpty() ? rect().contains(pos) : mask().contains(pos);
}

void RoundButtonWidget::paintEvent(QPaintEvent*) {
    // Only the state changes here: a paint must never ask for another one.
    look_ = look();
    QPainter p(this);
    // Scaled, the look's pixels become squares and the caption is drawn live at the scale.
    const int s = drawScaleOf(this);
    const QSize game = gameSize();
    p.scale(s, s);
    p.drawImage(0, 0, cachedLook(look_, game, devicePixelRatioF()));
    if (caption_.isEmpty())
        return;
    // Drawn ahead when the sheet has it: no font is needed for that.
    if (captions_ && devicePixelRatioF() == 1 && s == 1)
        if (const auto piece = captions_->find(caption_, game)) {
            p.drawImage(piece->at, captions_->image(), piece->source);
            return;
        }
    if (captionText_.text() != caption_ || captionSize_ != game || captionScale_ != s)
        layOutCaptionLive();
    if (!captionLayer_.isNull() && devicePixelRatioF() == 1) {
        p.drawImage(0, 0, captionLayer_);
        return;
    }
    p.setFont(*captionFont_);
    p.setPen(Qt::black);
    p.drawStaticText(captionAt_, captionText_);
}

void RoundButtonWidget::layOutCaptionLive() {
    if (!captionFont_)
        captionFont_ = captionFont();
    CaptionLayout layout = layOutCaption(caption_, gameSize(), *captionFont_);
    captionText_ = std::move(layout.text);
    captionAt_ = layout.at;
    captionSize_ = gameSize();
    // Laid out in game pixels, its glyphs made for the scale they are drawn at.
    captionScale_ = drawScaleOf(this);
    if (captionScale_ > 1)
        captionText_.prepare(QTransform::fromScale(captionScale_, captionScale_), *captionFont_);
    // At 1x onto a clear layer first, as the sheet has it: where two letters' edges share a
    // pixel, drawn straight onto the button they would blend twice and round differently.
    captionLayer_ = {};
    if (captionScale_ == 1) {
        captionLayer_ = QImage(captionSize_, QImage::Format_ARGB32_Premultiplied);
        captionLayer_.fill(Qt::transparent);
        QPainter layer(&captionLayer_);
        layer.setFont(*captionFont_);
        layer.setPen(Qt::black);
        layer.drawStaticText(captionAt_, captionText_);
    }
}

void RoundButtonWidget::resizeEvent(QResizeEvent*) {
    shapeToEllipse();
}

void RoundButtonWidget::mouseMoveEvent(QMouseEvent* event) {
    if (model_ && event->buttons() == Qt::NoButton)
        startHover();
}

void RoundButtonWidget::mousePressEvent(QMouseEvent* event) {
    if (!model_)
        return;
    // The three keys are asked at every press, whatever the button, and each one every time:
    // so a key tapped before a left press no longer counts for a later right press.
    const bool shift = keys_.query(kShift) != 0;
    const bool ctrl = keys_.query(kCtrl) != 0;
    const bool alt = keys_.query(kAlt) != 0;
    if (event->button() == Qt::RightButton && shift && ctrl && alt) {
        RoundButton* model = model_;
        runGuarded([model] { model->eggClick(); }); // may destroy this widget
    } else if (event->button() == Qt::LeftButton) {
        held_ = true;
        showLook(Look::Pressed);
    }
}

void RoundButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!model_ || event->button() != Qt::LeftButton || !held_)
        return;
    held_ = false;
    showLook(Look::Normal);
    if (!insideShape(event->position().toPoint()))
        return;
    RoundButton* model = model_;
    runGuarded([model] { model->click(); }); // may destroy this widget: nothing after it
}

void RoundButtonWidget::setPadFocus(bool on) {
    if (!model_)
        return;
    if (on)
        startHover();
    else
        endHover();
}

void RoundButtonWidget::padPress() {
    if (!model_)
        return;
    RoundButton* model = model_;
    runGuarded([model] { model->click(); }); // may destroy this widget: nothing after it
}

void RoundButtonWidget::leaveEvent(QEvent*) {
    if (model_)
        endHover();
}

} // namespace ui
