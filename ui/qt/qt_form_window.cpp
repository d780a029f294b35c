#include "ui/qt/qt_form_window.h"

#include "ui/files/language.h"
#include "ui/model/controls.h"
#include "ui/model/error_policy.h"
#include "ui/model/shape.h"
#include "ui/pictures/picture_data.h"
#include "ui/pictures/plain_icon.h"
#include "ui/qt/caption_art.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_dialog_widgets.h"
#include "ui/qt/qt_display_mode.h"
#include "ui/qt/qt_key_state.h"
#include "ui/qt/qt_panel_widgets.h"
#include "ui/qt/qt_region.h"
#include "ui/qt/qt_sunken_edge.h"
#include "ui/qt/round_button_widget.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStaticText>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {
namespace {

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

Qt::BrushStyle hatchOf(std::int16_t fillStyle) {
    switch (fillStyle) {
    case fill::Solid:
        return Qt::SolidPattern;
    case fill::Horizontal:
        return Qt::HorPattern;
    case fill::Vertical:
        return Qt::VerPattern;
    case fill::Upward:
        return Qt::BDiagPattern; // lines rising from left to right
    case fill::Downward:
        return Qt::FDiagPattern;
    default:
        return Qt::NoBrush;
    }
}

// The fill, the hatch over it, then the border centred on the shape's edge.
void paintShape(QPainter& p, const Shape& shape) {
    const ShapeStyle& st = shape.style();
    QRectF box(shape.left() / kTwipsPerPixel, shape.top() / kTwipsPerPixel,
               shape.width() / kTwipsPerPixel, shape.height() / kTwipsPerPixel);
    const bool rounded = st.kind == ShapeKind::RoundedRectangle;
    if (!rounded && p.transform().isScaling()) {
        // The game pixels a plain fill covers at 1x (those whose centres lie inside), so that
        // scaled its edges stay on the squares.
        auto edge = [](double v) { return std::ceil(v - 0.5); };
        box = QRectF(QPointF(edge(box.left()), edge(box.top())),
                     QPointF(edge(box.right()), edge(box.bottom())));
    }
    // A rounded rectangle's corners are a sixth of its shorter side.
    const double radius = rounded ? std::min(box.width(), box.height()) / 6.0 : 0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, rounded);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    if (st.opaque)
        p.fillPath(path, toQt(st.back));
    const Qt::BrushStyle hatch = hatchOf(st.fillStyle);
    if (hatch != Qt::NoBrush) {
        p.setBrushOrigin(0, 0);
        QBrush brush(toQt(st.hatch), hatch);
        if (p.transform().isScaling()) {
            // Qt draws a hatch in window pixels whatever the scale: scaled, it becomes the
            // picture of its 1x tile, which grows with the rest.
            QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
            tile.fill(Qt::transparent);
            QPainter(&tile).fillRect(tile.rect(), brush);
            brush = QBrush(tile);
        }
        p.fillPath(path, brush);
    }
    if (st.borderWidth > 0) {
        p.setPen(QPen(toQt(st.border), st.borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.restore();
}

} // namespace

bool CaptionLayouts::Layout::madeFrom(const std::string& c, const Font& f, double w,
                                      Align a) const {
    return caption == c && font.family == f.family && font.points == f.points &&
           font.bold == f.bold && width == w && align == a;
}

bool CaptionLayouts::Layout::madeFrom(const Label& l) const {
    return madeFrom(l.caption(), l.font(), l.bounds().width, l.align());
}

std::size_t CaptionLayouts::LayoutHash::operator()(const Layout& l) const {
    // The text tells the layouts of one screen apart; the rest is compared.
    return std::hash<std::string>()(l.caption);
}

bool CaptionLayouts::SameLook::operator()(const Layout& a, const Layout& b) const {
    return a.madeFrom(b.caption, b.font, b.width, b.align);
}

const CaptionLayouts::Layout& CaptionLayouts::of(const Label& l) {
    const Layout*& last = lastOf_[&l];
    if (last && last->madeFrom(l))
        return *last;
    Layout wanted;
    wanted.caption = l.caption();
    wanted.font = l.font();
    wanted.width = l.bounds().width;
    wanted.align = l.align();
    if (auto it = made_.find(wanted); it != made_.end())
        return *(last = &*it);
    if (made_.size() >= kMostKept) {
        made_.clear();
        lastOf_.clear();
    }
    wanted.qtFont = toQt(wanted.font);
    wanted.text = QStaticText(shownText(wanted.caption));
    wanted.text.setTextFormat(Qt::PlainText);
    wanted.text.setTextWidth(toPixels(l.bounds()).width());
    QTextOption option(toQt(wanted.align));
    option.setWrapMode(QTextOption::WordWrap);
    wanted.text.setTextOption(option);
    wanted.text.prepare(QTransform(), wanted.qtFont);
    const Layout& made = *made_.insert(std::move(wanted)).first;
    lastOf_[&l] = &made; // the reference above may have gone with the clearing
    return made;
}

namespace {

void paintObject(QPainter& p, const SceneObject& object, CaptionLayouts& captions) {
    if (auto* s = dynamic_cast<const Sprite*>(&object)) {
        const QImage image = imageOf(s->picture());
        if (image.isNull())
            return;
        const QRect box = toPixels(s->bounds());
        if (s->stretch())
            p.drawImage(box, image);
        else
            p.drawImage(box.topLeft(), image);
    } else if (auto* l = dynamic_cast<const Label*>(&object)) {
        const CaptionLayouts::Layout& c = captions.of(*l);
        p.setFont(c.qtFont);
        p.setPen(toQt(l->colour()));
        p.drawStaticText(toPixels(l->bounds()).topLeft(), c.text);
    } else if (auto* line = dynamic_cast<const Line*>(&object)) {
        p.setPen(QPen(toQt(line->colour()), 1));
        drawPixelLine(p, twipsToPixels(line->x1()), twipsToPixels(line->y1()),
                      twipsToPixels(line->x2()), twipsToPixels(line->y2()));
    } else if (auto* shape = dynamic_cast<const Shape*>(&object)) {
        paintShape(p, *shape);
    }
}

} // namespace

namespace {

// A picture box: a sunken frame showing its picture at the top left.
class PictureBoxWidget : public QWidget, public ControlView {
    Q_OBJECT
public:
    PictureBoxWidget(PictureBox& model, QWidget* parent) : QWidget(parent), model_(&model) {
        placeScaled(this, toPixels(model.rect()), true);
        model.attachView(this);
    }
    ~PictureBoxWidget() override { detach(); }
    void detach() {
        if (model_)
            model_->attachView(nullptr);
        model_ = nullptr;
    }
    void refresh() override { update(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int s = drawScaleOf(this);
        p.scale(s, s);
        const QRect r(0, 0, width() / s, height() / s);
        p.fillRect(r, QColor(192, 192, 192));
        drawSunkenEdge(p, r);
        if (model_)
            if (const QImage image = imageOf(model_->picture()); !image.isNull())
                p.drawImage(QPoint(2, 2), image);
    }

private:
    PictureBox* model_;
};

} // namespace

FormWidget::FormWidget(Form& form, Runtime& runtime) : form_(&form) {
    const FormDesign& d = form.design();
    Qt::WindowFlags flags = Qt::Window;
    switch (d.frame) {
    case Frame::Menu:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    case Frame::Dialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::Tool;
        break;
    case Frame::None:
        flags |= Qt::FramelessWindowHint;
        break;
    }
    if (d.onTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    if (d.frame == Frame::Dialog)
        setAttribute(Qt::WA_ShowWithoutActivating); // the notice leaves the keyboard where it is
    setWindowTitle(shownText(d.caption));
    gameSize_ = QSize(twipsToPixels(d.clientWidth), twipsToPixels(d.clientHeight));
    setWindowSize(gameSize_);
    setAttribute(Qt::WA_OpaquePaintEvent); // the backdrop covers every pixel
    // A window mask cuts what the X server shows, but a Wayland compositor (and XWayland under
    // one) shows the whole buffer: a shaped window has an alpha channel, painted only inside
    // its shape, so its corners stay clear there too. Asked for before the window is made.
    if (d.shaped)
        setAttribute(Qt::WA_TranslucentBackground);

    // Shared with the asset until a pixel is painted on it; a plain background is one run a row.
    // A backdrop with words on it has one in each language beside it.
    std::string backdropName = d.backdrop;
    if (const std::string local = forLanguage(backdropName);
        !backdropName.empty() && local != backdropName &&
        QFileInfo::exists(QString::fromStdString(runtime.programFile("assets/" + local))))
        backdropName = local;
    const Picture backdrop = backdropName.empty() ? Picture() : runtime.asset(backdropName);
    if (const RunLengthImage* runs = runsOf(backdrop))
        backdropRuns_ = runs;
    else
        backdrop_ = imageOf(backdrop);
    backdropPicture_ = backdrop;
    if (!backdropRuns_ && backdrop_.isNull()) {
        plainBackdrop_ = RunLengthImage::filled(size(), toQt(d.back).rgb());
        backdropRuns_ = &*plainBackdrop_;
    }
    if (d.menuPointer)
        if (const QImage image = imageOf(runtime.asset("pointer.png", kMaxPointerSidePx));
            !image.isNull()) {
            pointer_ = image;
            setCursor(QCursor(QPixmap::fromImage(image), 4, 6));
        }
    if (const QImage icon =
            imageOf(runtime.asset(d.icon.empty() ? "icon.png" : d.icon, kMaxPointerSidePx));
        !icon.isNull())
        setWindowIcon(plainIcon(icon));

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    buildControlWidgets(form.controls(), this, runtime);
    DisplayMode::current().add(this);
    applyDisplayMode();
    form.scene().setView(this);
    prepareFirstPaint();
    if (!isBox(d))
        watchFocus();
}

void FormWidget::watchFocus() {
    // The application is inactive once the keyboard went to another program: the game's own
    // boxes and dialogs coming over a screen keep it active.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive && form_ && isVisible())
                    form_->focusLost(); // may unload the form: nothing after it
            });
}

namespace {

const Qt::WindowStates kWide = Qt::WindowFullScreen | Qt::WindowMaximized;

} // namespace

void FormWidget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    // The window manager's own maximise (its title-bar button, a double click on the title, a
    // request of a tool) is the whole screen, as F11, and no longer maximised: a manager may
    // keep a maximised state under the whole screen, unsaid, and bring it back after it. The
    // game never asks for a maximised window, so a report of one is the manager's own; the
    // window states the game sets come as no spontaneous event.
    if (e->spontaneous() && isGameScreen()) {
        const Qt::WindowStates now = windowState();
        const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        DisplayMode& mode = DisplayMode::current();
        if ((now & Qt::WindowMaximized) && !(was & Qt::WindowMaximized) && !mode.fullScreen())
            mode.setFullScreen(true);
    }
    if (isMinimized() && form_)
        form_->focusLost();
}

void FormWidget::prepareFirstPaint() {
    // The buttons' looks (and the glyphs of any caption not drawn ahead) are made now, before
    // the window is mapped, so that it appears complete at once instead of blank for a while.
    QImage scratch;
    for (auto* button : findChildren<RoundButtonWidget*>()) {
        if (scratch.size() != button->size())
            scratch = QImage(button->size(), QImage::Format_RGB32);
        button->render(&scratch);
    }
}

FormWidget::~FormWidget() {
    DisplayMode::current().remove(this);
    detach();
}

bool FormWidget::isGameScreen() const {
    return form_ && !isBox(form_->design());
}

QRect FormWidget::toWindow(const QRect& r) const {
    return QRect(offset_ + r.topLeft() * scale_, r.size() * scale_);
}

void FormWidget::setWindowSize(QSize size) {
    // A Wayland compositor that tiles (sway) leaves floating only a window of a fixed size: a
    // game screen keeps one there, as it always had.
    static const bool wayland = QGuiApplication::platformName().startsWith("wayland");
    if (!isGameScreen() || wayland) {
        setFixedSize(size);
        return;
    }
    // A game screen is never smaller than the game, but not of a fixed size either: a window
    // manager offers no maximise to a window that cannot grow. Grown, it shows the game in
    // its middle on black.
    setMinimumSize(size);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
}

void FormWidget::applyDisplayMode() {
    const DisplayMode& mode = DisplayMode::current();
    const bool full = mode.fullScreen() && isGameScreen();
    const int scale = mode.scale();
    const QSize game = gameSize_ * scale;
    // Back from the whole screen, or at another scale, the window takes the game's size.
    const bool smaller = width() < game.width() || height() < game.height();
    const bool resized = !full && (scale != scale_ || (windowState() & kWide) || smaller ||
                                   (!isGameScreen() && size() != game));
    QSize window = size();
    // Until the window manager has given the whole screen, the screen's size.
    if (full && (!isFullScreen() || smaller)) {
        const Placement p = mode.placement();
        window = QSize(p.window.width, p.window.height);
    } else if (resized) {
        window = game;
    }
    const QPoint offset(std::max(0, (window.width() - game.width()) / 2),
                        std::max(0, (window.height() - game.height()) / 2));
    const bool changed = scale != scale_ || offset != offset_;
    scale_ = scale;
    offset_ = offset;
    if (changed || scale_ != 1)
        placeAllScaled(this, scale_, offset_);
    if (changed && !pointer_.isNull())
        setCursor(QCursor(QPixmap::fromImage(pointer_.scaled(pointer_.size() * scale_)), 4 * scale_,
                          6 * scale_));
    if (full) {
        // A least size would keep a window manager from giving it a smaller whole screen.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if ((windowState() & kWide) != Qt::WindowFullScreen)
            setWindowState((windowState() & ~kWide) | Qt::WindowFullScreen);
    } else {
        // A maximised window left as it was would stay as large as the screen.
        if (windowState() & kWide)
            setWindowState(windowState() & ~kWide);
        if (resized) {
            setWindowSize(game);
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                move(screen->geometry().center() - rect().center());
        }
    }
    if (!gameShape_.isEmpty())
        setMask(scaledRegion(gameShape_, scale_, offset_));
    if (changed)
        update();
}

void FormWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The whole screen, or a window the player made larger: the game goes in its middle.
    if (isGameScreen())
        applyDisplayMode();
}

void FormWidget::setGameShape(const QRegion& shape) {
    gameShape_ = shape;
    setMask(scaledRegion(shape, scale_, offset_));
}

bool FormWidget::displayKey(const QKeyEvent& key) {
    if (!isGameScreen() || key.isAutoRepeat())
        return false;
    const Qt::KeyboardModifiers mods =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    DisplayMode& mode = DisplayMode::current();
    if ((key.key() == Qt::Key_F11 && mods == Qt::NoModifier) ||
        (enter && mods == Qt::AltModifier)) {
        mode.setFullScreen(!mode.fullScreen());
        return true;
    }
    if (key.key() == Qt::Key_F11 && mods == Qt::ShiftModifier) {
        // The window's scale, kept for the next runs; the whole screen keeps its own.
        mode.setChoice(nextChoice(mode.choice()));
        SettingsStore& settings = form_->runtime().settings;
        settings.write(kScaleSection, kScaleKey, choiceText(mode.choice()));
        settings.flush(); // a file that cannot be written leaves the choice for this run
        return true;
    }
    return false;
}

void FormWidget::detach() {
    if (form_ && form_->scene().view() == this)
        form_->scene().setView(nullptr);
    form_ = nullptr;
}

void buildControlWidgets(Controls& controls, QWidget* parent, Runtime& runtime) {
    const CaptionSheet* captions = nullptr;
    for (Control* c : controls.all()) {
        if (auto* b = dynamic_cast<RoundButton*>(c)) {
            if (!captions)
                captions =
                    &CaptionSheet::forAssets(runtime.programFile("assets"), currentLanguage());
            new RoundButtonWidget(*b, runtime.keys, parent, captions);
        } else if (auto* pb = dynamic_cast<PushButton*>(c)) {
            auto* w = new QPushButton(shownText(pb->caption()), parent);
            placeScaled(w, toPixels(pb->rect()), false);
            w->setFocusPolicy(Qt::NoFocus);
            QObject::connect(w, &QPushButton::clicked, [pb] { runGuarded([pb] { pb->click(); }); });
        } else if (auto* pic = dynamic_cast<PictureBox*>(c)) {
            new PictureBoxWidget(*pic, parent);
        } else if (auto* t = dynamic_cast<TextBox*>(c)) {
            auto* w = new QTextEdit(parent);
            w->setReadOnly(true);
            w->setFocusPolicy(Qt::NoFocus); // skipped by the Tab key
            w->setFont(toQt(t->font()));
            placeScaled(w, toPixels(t->rect()), false); // after its font, which scales
            w->setStyleSheet(QStringLiteral("QTextEdit { background: %1; color: black; }")
                                 .arg(toQt(t->back()).name()));
            w->setPlainText(shownText(t->text()));
            w->selectAll();
            w->setAlignment(Qt::AlignHCenter);
            w->moveCursor(QTextCursor::Start);
            w->viewport()->setCursor(parent->cursor());
        } else if (!buildPanelWidget(*c, parent, runtime)) {
            makeDialogControlWidget(*c, parent);
        }
    }
}

void FormWidget::closeEvent(QCloseEvent* e) {
    // The game hides and unloads its windows itself. A close from the window manager (Alt+F4)
    // on a screen is the player leaving: the game ends, as the menu's "Exit" does, instead of
    // running on with no window to show.
    e->ignore();
    if (form_ && form_->design().closable)
        form_->runtime().system.endNow();
}

void FormWidget::invalidate(const TwipRect& r) {
    update(toWindow(toPixels(r).adjusted(-1, -1, 1, 1)));
}

void FormWidget::setPixel(double xTwips, double yTwips, Colour c) {
    const int x = int(xTwips / kTwipsPerPixel), y = int(yTwips / kTwipsPerPixel);
    if (backdropRuns_) {
        if (!backdropRuns_->rect().contains(x, y))
            return;
        // Once: from now on the backdrop is a layer of pixels of its own.
        backdrop_ = backdropRuns_->toImage();
        backdropRuns_ = nullptr;
        plainBackdrop_.reset();
        backdropPicture_ = {};
    }
    if (!backdrop_.valid(x, y))
        return;
    if (backdrop_.format() != QImage::Format_RGB32)
        backdrop_.convertTo(QImage::Format_RGB32); // once: from now on a layer of its own
    backdrop_.setPixel(x, y, toQt(c).rgb());
    if (holdingPixels_)
        heldPixels_ += toWindow(QRect(x, y, 1, 1));
    else
        update(toWindow(QRect(x, y, 1, 1)));
}

void FormWidget::releasePixels() {
    holdingPixels_ = false;
    if (!heldPixels_.isEmpty())
        update(std::exchange(heldPixels_, QRegion()));
}

void paintScene(QPainter& p, const Scene& scene, const QRegion& region, CaptionLayouts& captions) {
    p.setClipRegion(region);
    for (const SceneObject* o : scene.objects())
        if (o->visible() && region.intersects(toPixels(o->bounds()).adjusted(-1, -1, 1, 1)))
            paintObject(p, *o, captions);
}

void FormWidget::paintBackdrop(QPainter& p, const QRect& area) {
    if (backdropRuns_)
        backdropRuns_->paint(p, area);
    else
        p.drawImage(area, backdrop_, area);
}

void FormWidget::paintEvent(QPaintEvent* e) {
    // Only the parts that changed, not the rectangle around them: in a battle a star blinks
    // at one side while a spark moves at the other, a few hundred pixels in all. A region that
    // fills most of the rectangle around it is painted in one go, clipped to the region as
    // every paint here is: the whole window around round buttons comes cut into a piece for
    // every row along their edges, hundreds of pieces that cost more each than their pixels.
    QPainter p(this);
    // A shaped window keeps its pixels outside the shape clear (see the constructor): all of
    // its painting, the backdrop's rectangle too, is clipped to the shape.
    const bool shaped = testAttribute(Qt::WA_TranslucentBackground) && !mask().isEmpty();
    QRegion region = shaped ? e->region() & mask() : e->region();
    if (shaped)
        p.setClipRegion(region);
    if (scale_ != 1 || !offset_.isNull()) {
        // Scaled: the screen's black around the game, then the game in game pixels through
        // the scale, each one a square of whole window pixels.
        const QRect game = toWindow(QRect(QPoint(), gameSize_));
        for (const QRect& part : region - game)
            p.fillRect(part, Qt::black);
        region &= game;
        p.setClipRegion(region);
        p.translate(offset_);
        p.scale(scale_, scale_);
        region = gameRegionOf(region, scale_, offset_);
    }
    const QRect around = region.boundingRect();
    qint64 covered = 0;
    for (const QRect& part : region)
        covered += qint64(part.width()) * part.height();
    if (region.rectCount() > 1 && 4 * covered >= 3 * qint64(around.width()) * around.height())
        paintBackdrop(p, around);
    else
        for (const QRect& part : region)
            paintBackdrop(p, part);
    if (form_)
        paintScene(p, form_->scene(), region, captions_);
}

bool FormWidget::event(QEvent* e) {
    // Keys are taken here, before Tab could move the focus: every key is the form's.
    if (e->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*e);
        if (displayKey(key))
            return true;
        if (form_ && !key.isAutoRepeat())
            if (const std::int32_t vk = QtKeyState::virtualKeyFor(key))
                form_->keyDown(vk); // may hide or unload the form: nothing after it
        return true;
    }
    return QWidget::event(e);
}

void FormWidget::padKeyDown(std::int32_t code) {
    if (form_)
        form_->keyDown(code); // may hide or unload the form: nothing after it
}

void FormWidget::mouseReleaseEvent(QMouseEvent* e) {
    // In game pixels, whatever the scale: the game knows nothing of it.
    const QPointF at = (e->position() - QPointF(offset_)) / scale_;
    if (const std::int32_t button = QtKeyState::buttonFor(e->button()); button && form_)
        form_->mouseUp(button, at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
}

QtFormWindow::QtFormWindow(Form& form, Runtime& runtime) : widget_(new FormWidget(form, runtime)) {}

QtFormWindow::~QtFormWindow() {
    // Controls may be unloaded from inside one of their own event handlers: detach every
    // widget from its model now and let Qt delete the window once the event is over.
    for (auto* b : widget_->findChildren<RoundButtonWidget*>())
        b->detach();
    for (auto* p : widget_->findChildren<PictureBoxWidget*>())
        p->detach();
    for (auto* b : widget_->findChildren<BoundWidget*>())
        b->detach();
    widget_->detach();
    for (auto* w : widget_->findChildren<QPushButton*>())
        w->disconnect();
    detachDialogControlWidgets(widget_);
    widget_->hide();
    widget_->deleteLater();
}

void QtFormWindow::show() {
    widget_->show();
    widget_->raise();
    if (!widget_->testAttribute(Qt::WA_ShowWithoutActivating))
        widget_->activateWindow();
}

void QtFormWindow::hide() {
    widget_->hide();
}

void QtFormWindow::setCaption(const std::string& text) {
    widget_->setWindowTitle(shownText(text));
}

void QtFormWindow::setPixel(double x, double y, Colour c) {
    widget_->setPixel(x, y, c);
}

void QtFormWindow::holdPixels() {
    widget_->holdPixels();
}

void QtFormWindow::releasePixels() {
    widget_->releasePixels();
}

void QtFormWindow::setModal() {
    widget_->setWindowModality(Qt::ApplicationModal);
}

namespace {
// Ends a nested event loop when the watched window is hidden.
class HideWatch : public QObject {
public:
    HideWatch(QWidget* window, QEventLoop& loop) : loop_(loop) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide)
            loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};
} // namespace

void QtFormWindow::waitWhileShown() {
    if (!widget_->isVisible())
        return;
    QEventLoop loop;
    HideWatch watch(widget_, loop);
    QObject::connect(widget_, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(); // sleeps until events come; this window object may be gone afterwards
}

void QtFormWindow::setRoundRectRegion(int left, int top, int right, int bottom, int cornerW,
                                      int cornerH) {
    // On X11 the mask shapes what is shown; on Wayland it is the input region, and what is
    // shown is what the window paints, clipped to the mask (FormWidget::paintEvent).
    widget_->setGameShape(roundRectRegion(left, top, right, bottom, cornerW, cornerH));
    if (widget_->testAttribute(Qt::WA_TranslucentBackground))
        widget_->update(); // clears what was painted outside the shape before it was given
}

QWidget* QtFormWindow::widget() const {
    return widget_;
}

std::unique_ptr<FormWindow> QtWindowSystem::createWindow(Form& form) {
    return std::make_unique<QtFormWindow>(form, *runtime_);
}

} // namespace ui

#include "qt_form_window.moc"
