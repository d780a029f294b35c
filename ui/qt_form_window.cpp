/*
 * Turns a game Form into a Qt top-level window and paints its scene. FormWidget takes its frame,
 * size, backdrop, cursor and icon from the form's design, then builds one child widget for each
 * control of a known type and registers itself as the view of the form's scene. Each paint draws
 * the backdrop over the exposed rectangle, then the scene's sprites, labels and lines in the
 * scene's order, clipped to the exposed region. QtFormWindow owns the widget and, when destroyed,
 * cuts the child widgets off from their models before Qt deletes the window later.
 */
#include "ui/qt_form_window.h"

#include "ui/controls.h"
#include "ui/error_policy.h"
#include "ui/picture_data.h"
#include "ui/qt_convert.h"
#include "ui/round_button_widget.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStaticText>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>

namespace ui {
namespace {

// Every alignment keeps text at the top; only the horizontal placement varies.
Qt::Alignment toQt(Align a) {
    switch (a) {
    case Align::Left:
        return Qt::AlignLeft | Qt::AlignTop;
    case Align::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    }
    return Qt::AlignLeft;
}

} // namespace

// Compares every input the layout depends on, so a change to the caption, font family, size,
// boldness, width or alignment forces a new layout. Colour is not compared because it is set at
// each paint.
bool FormWidget::CaptionLayout::madeFrom(const Label& l) const {
    return caption == l.caption() && font.family == l.font().family &&
           font.points == l.font().points && font.bold == l.font().bold &&
           width == l.bounds().width && align == l.align();
}

// Cached by the label's address, and operator[] makes the entry on first lookup. This method never
// erases entries.
const FormWidget::CaptionLayout& FormWidget::layoutOf(const Label& l) {
    CaptionLayout& c = captions_[&l];
    if (!c.madeFrom(l)) {
        c.caption = l.caption();
        c.font = l.font();
        c.width = l.bounds().width;
        c.align = l.align();
        c.qtFont = toQt(l.font());
        c.text = QStaticText(QString::fromStdString(l.caption()));
        c.text.setTextFormat(Qt::PlainText);
        // The wrap width is the label's twip width converted to pixels, so words break inside the
        // label's box.
        c.text.setTextWidth(toPixels(l.bounds()).width());
        QTextOption option(toQt(l.align()));
        option.setWrapMode(QTextOption::WordWrap);
        c.text.setTextOption(option);
        // Preparing with the font now does the glyph layout once, not at every paint.
        c.text.prepare(QTransform(), c.qtFont);
    }
    return c;
}

// Dispatches on the object's dynamic type; an object of any other type draws nothing.
void FormWidget::paintObject(QPainter& p, const SceneObject& object) {
    if (auto* s = dynamic_cast<const Sprite*>(&object)) {
        const QImage* image = imageOf(s->picture());
        if (!image)
            return;
        const QRect box = toPixels(s->bounds());
        // A stretched sprite is scaled into its box; otherwise it is drawn at its own size from
        // the box's top-left and may reach past the box.
        if (s->stretch())
            p.drawImage(box, *image);
        else
            p.drawImage(box.topLeft(), *image);
    } else if (auto* l = dynamic_cast<const Label*>(&object)) {
        const CaptionLayout& c = layoutOf(*l);
        p.setFont(c.qtFont);
        p.setPen(toQt(l->colour()));
        p.drawStaticText(toPixels(l->bounds()).topLeft(), c.text);
    } else if (auto* line = dynamic_cast<const Line*>(&object)) {
        p.setPen(QPen(toQt(line->colour()), 1));
        p.drawLine(twipsToPixels(line->x1()), twipsToPixels(line->y1()), twipsToPixels(line->x2()),
                   twipsToPixels(line->y2()));
    }
}

namespace {

// A picture box: a sunken frame showing its picture at the top left.
class PictureBoxWidget : public QWidget, public ControlView {
    Q_OBJECT
public:
    // Attaching itself as the model's view lets the model's refresh() reach update().
    PictureBoxWidget(PictureBox& model, QWidget* parent) : QWidget(parent), model_(&model) {
        setGeometry(toPixels(model.rect()));
        model.attachView(this);
    }
    // Detaching here means the model never keeps a pointer to a destroyed widget.
    ~PictureBoxWidget() override { detach(); }
    // Safe to call twice: the second call finds model_ null and only clears it again.
    void detach() {
        if (model_)
            model_->attachView(nullptr);
        model_ = nullptr;
    }
    void refresh() override { update(); }

protected:
    // For a 100 by 50 widget, dark lines run along row 0 and column 0 and white lines along row 49
    // and column 99. The picture starts at (2, 2), inside the frame. Once detached, only the frame
    // is drawn.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(192, 192, 192));
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(Qt::white);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        if (const QImage* image = model_ ? imageOf(model_->picture()) : nullptr)
            p.drawImage(QPoint(2, 2), *image);
    }

private:
    PictureBox* model_;
};

} // namespace

FormWidget::FormWidget(Form& form, Runtime& runtime) : form_(form) {
    const FormDesign& d = form.design();
    Qt::WindowFlags flags = Qt::Window;
    switch (d.frame) {
    case Frame::Menu:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    case Frame::Dialog:
        // Dialog replaces the flags outright instead of adding to Qt::Window.
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::Tool;
        break;
    case Frame::None:
        flags |= Qt::FramelessWindowHint;
        break;
    }
    setWindowFlags(flags);
    setWindowTitle(QString::fromStdString(d.caption));
    // The size must be fixed before the fallback backdrop and the centring below, because both
    // read size() or rect().
    setFixedSize(twipsToPixels(d.clientWidth), twipsToPixels(d.clientHeight));
    setAttribute(Qt::WA_OpaquePaintEvent); // the backdrop covers every pixel

    if (!d.backdrop.empty())
        if (const QImage* image = imageOf(runtime.asset(d.backdrop)))
            backdrop_ = *image; // shared with the asset until a pixel is painted on it
    // The fallback is a solid image in the design's back colour, used when no backdrop is named or
    // its asset has no image.
    if (backdrop_.isNull()) {
        backdrop_ = QImage(size(), QImage::Format_RGB32);
        backdrop_.fill(toQt(d.back));
    }
    if (d.menuPointer)
        if (const QImage* image = imageOf(runtime.asset("pointer.png")))
            setCursor(QCursor(QPixmap::fromImage(*image), 4, 6));
    // With no icon named in the design, the icon comes from "icon.png".
    if (const QImage* icon = imageOf(runtime.asset(d.icon.empty() ? "icon.png" : d.icon)))
        setWindowIcon(QIcon(QPixmap::fromImage(*icon)));

    // For a 1920 by 1080 screen and a 640 by 480 window, the centres are (959, 539) and (319,
    // 239), so the window moves to (640, 300).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // The controls must exist before prepareFirstPaint(), which renders the round buttons among
    // them.
    buildControls(runtime);
    form.scene().setView(this);
    prepareFirstPaint();
}

void FormWidget::prepareFirstPaint() {
    // The buttons' looks and the glyphs of their captions are made now, before the window is
    // mapped, so that it appears complete at once instead of blank for the time it takes.
    QImage scratch;
    // The scratch image is made again only when a button's size differs from the previous one.
    for (auto* button : findChildren<RoundButtonWidget*>()) {
        if (scratch.size() != button->size())
            scratch = QImage(button->size(), QImage::Format_RGB32);
        button->render(&scratch);
    }
}

// Clears the scene's view so that the scene keeps no pointer to this widget.
FormWidget::~FormWidget() {
    form_.scene().setView(nullptr);
}

// Every widget is parented to this form, so Qt deletes it along with the form. A control of any
// other type gets no widget.
void FormWidget::buildControls(Runtime& runtime) {
    for (Control* c : form_.controls().all()) {
        if (auto* b = dynamic_cast<RoundButton*>(c)) {
            // The button attaches itself to its model. No caption sheet is passed, so its captions
            // are always laid out and drawn live.
            new RoundButtonWidget(*b, runtime.keys, this);
        } else if (auto* pb = dynamic_cast<PushButton*>(c)) {
            auto* w = new QPushButton(QString::fromStdString(pb->caption()), this);
            w->setGeometry(toPixels(pb->rect()));
            w->setFocusPolicy(Qt::NoFocus);
            // The lambda holds the model pointer, which is why ~QtFormWindow disconnects these
            // buttons.
            QObject::connect(w, &QPushButton::clicked, [pb] { runGuarded([pb] { pb->click(); }); });
        } else if (auto* pic = dynamic_cast<PictureBox*>(c)) {
            new PictureBoxWidget(*pic, this);
        } else if (auto* t = dynamic_cast<TextBox*>(c)) {
            auto* w = new QTextEdit(this);
            w->setGeometry(toPixels(t->rect()));
            w->setReadOnly(true);
            w->setFocusPolicy(Qt::NoFocus); // skipped by the Tab key
            w->setFont(toQt(t->font()));
            w->setStyleSheet(QStringLiteral("QTextEdit { background: %1; color: black; }")
                                 .arg(toQt(t->back()).name()));
            w->setPlainText(QString::fromStdString(t->text()));
            // Selecting everything makes setAlignment centre every paragraph. Moving the cursor to
            // the start then drops the selection and shows the top of the text.
            w->selectAll();
            w->setAlignment(Qt::AlignHCenter);
            w->moveCursor(QTextCursor::Start);
            // The viewport shows the form's own cursor, so the menu pointer stays the same over
            // the text.
            w->viewport()->setCursor(cursor());
        }
    }
}

// Grown by one pixel on each side, matching the test in paintEvent, so the edge pixels of objects
// are repainted too.
void FormWidget::invalidate(const TwipRect& r) {
    update(toPixels(r).adjusted(-1, -1, 1, 1));
}

// Twips are divided by kTwipsPerPixel and truncated. Points outside the backdrop are ignored.
// Because of QImage's implicit sharing, the first write copies the pixels, so the shared asset
// stays unchanged.
void FormWidget::setPixel(double xTwips, double yTwips, Colour c) {
    const int x = int(xTwips / kTwipsPerPixel), y = int(yTwips / kTwipsPerPixel);
    if (!backdrop_.valid(x, y))
        return;
    if (backdrop_.format() != QImage::Format_RGB32)
        backdrop_.convertTo(QImage::Format_RGB32); // once: from now on a layer of its own
    backdrop_.setPixel(x, y, toQt(c).rgb());
    update(x, y, 1, 1);
}

void FormWidget::paintBackdrop(QPainter& p, const QRect& area) {
    if (backdrop_.format() == QImage::Format_RGB32) {
        p.drawImage(area, backdrop_, area);
        return;
    }
    // A paletted backdrop is widened only where it is painted, in strips small enough that Qt
    // converts them on this thread (a whole screen at once would start a pool of threads).
    const QRect shown = area & backdrop_.rect();
    constexpr int kStripPixels = 1 << 14;
    // For an 800-pixel-wide area a strip is 16384/800 = 20 rows, so 600 rows take 30 strips. The
    // max calls guard against a zero width and keep at least one row when the width exceeds 16384.
    const int rows = std::max(1, kStripPixels / std::max(1, shown.width()));
    for (int y = shown.top(); y <= shown.bottom(); y += rows) {
        const QRect strip(shown.left(), y, shown.width(), std::min(rows, shown.bottom() + 1 - y));
        p.drawImage(strip.topLeft(), backdrop_.copy(strip).convertToFormat(QImage::Format_RGB32));
    }
}

// The backdrop fills the whole bounding rectangle. The clip set afterwards limits objects to the
// exposed region. Later objects are drawn over earlier ones.
void FormWidget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect area = e->rect();
    paintBackdrop(p, area);
    p.setClipRegion(e->region());
    for (const SceneObject* o : form_.scene().objects())
        if (o->visible() && toPixels(o->bounds()).adjusted(-1, -1, 1, 1).intersects(area))
            paintObject(p, *o);
}

// The widget has no parent; this object's destructor decides when it goes.
QtFormWindow::QtFormWindow(Form& form, Runtime& runtime) : widget_(new FormWidget(form, runtime)) {}

QtFormWindow::~QtFormWindow() {
    // Controls may be unloaded from inside one of their own event handlers: detach every
    // widget from its model now and let Qt delete the window once the event is over.
    for (auto* b : widget_->findChildren<RoundButtonWidget*>())
        b->detach();
    for (auto* p : widget_->findChildren<PictureBoxWidget*>())
        p->detach();
    // Disconnecting drops the clicked lambdas, so a later signal cannot reach a PushButton that
    // may already be gone.
    for (auto* w : widget_->findChildren<QPushButton*>())
        w->disconnect();
    // Hiding now removes the window at once, while deleteLater() waits until control returns to
    // the event loop.
    widget_->hide();
    widget_->deleteLater();
}

// Raising and activating bring the window to the front with focus, even if it was already shown.
void QtFormWindow::show() {
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
}

void QtFormWindow::hide() {
    widget_->hide();
}

void QtFormWindow::setPixel(double x, double y, Colour c) {
    widget_->setPixel(x, y, c);
}

QWidget* QtFormWindow::widget() const {
    return widget_;
}

// Uses runtime_, which must be set before any window is created.
std::unique_ptr<FormWindow> QtWindowSystem::createWindow(Form& form) {
    return std::make_unique<QtFormWindow>(form, *runtime_);
}

} // namespace ui

#include "qt_form_window.moc"
