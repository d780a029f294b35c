#pragma once
// The window of a loaded form: its backdrop, its lightweight objects painted in creation
// order (only the areas that changed are repainted), and a widget for every control.
#include "ui/model/form.h"
#include "ui/model/runtime.h"
#include "ui/pictures/run_length_image.h"
#include "ui/system/key_repeat_filter.h"

#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <QWidget>

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace ui {

// Captions of labels laid out once per text, font, width and alignment. A label that goes back
// to a text it had (a health figure after a respawn), or shows what another label of the same
// look showed, takes the layout made then.
class CaptionLayouts {
public:
    struct Layout {
        std::string caption;
        Font font;
        double width = 0;
        Align align = Align::Left;
        QFont qtFont;
        QStaticText text;
        bool madeFrom(const std::string& caption, const Font& font, double width,
                      Align align) const;
        bool madeFrom(const Label& l) const;
    };
    const Layout& of(const Label& label);

private:
    struct LayoutHash {
        std::size_t operator()(const Layout& l) const;
    };
    struct SameLook {
        bool operator()(const Layout& a, const Layout& b) const;
    };
    // Enough for every text a screen shows; past it, all are laid out afresh.
    static constexpr std::size_t kMostKept = 512;
    std::unordered_set<Layout, LayoutHash, SameLook> made_;
    // The layout each label painted last; a label gone from the scene leaves an entry that is
    // only ever compared again.
    std::unordered_map<const Label*, const Layout*> lastOf_;
};

// Paints the visible objects of a scene that touch `region`, clipped to it.
void paintScene(QPainter& p, const Scene& scene, const QRegion& region, CaptionLayouts& captions);
// Makes a widget under `parent` for every control of the list.
void buildControlWidgets(Controls& controls, QWidget* parent, Runtime& runtime);

// A game screen: held keys are read from the key state, so their repeats are dropped early. A
// box's keys are typed, and its own.
class FormWidget : public QWidget, public SceneView, public GameKeysWindow {
public:
    FormWidget(Form& form, Runtime& runtime);
    ~FormWidget() override;
    bool takesGameKeys() const override { return form_ && !isBox(form_->design()); }
    void invalidate(const TwipRect& r) override;
    void setPixel(double xTwips, double yTwips, Colour c);
    void holdPixels() { holdingPixels_ = true; }
    void releasePixels();
    // Forgets the form: the widget is deleted later, when the form may be gone.
    void detach();
    // A gamepad's control going down, for the form as a key (ui/model/pad_codes.h).
    void padKeyDown(std::int32_t code);
    // Takes the scale and place of the display mode now (ui/qt/qt_display_mode.h).
    void applyDisplayMode();
    // Cuts the window to a shape given in game pixels.
    void setGameShape(const QRegion& shape);
    int drawScale() const { return scale_; }
    QPoint gameOffset() const { return offset_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void prepareFirstPaint();
    void watchFocus();
    void paintBackdrop(QPainter& p, const QRect& area);
    // A rectangle in game pixels as the window has it.
    QRect toWindow(const QRect& r) const;
    bool isGameScreen() const;
    // The window's size in window pixels: a box's is fixed, a game screen's the least it has.
    void setWindowSize(QSize size);
    // F11 and Alt+Enter: the whole screen or a window; Shift+F11: the window's next scale.
    bool displayKey(const QKeyEvent& key);

    Form* form_;
    // The backdrop is runs of colour (backdropRuns_, in the shared asset or plainBackdrop_)
    // until a pixel is painted on it; from then on backdrop_ holds its pixels.
    const RunLengthImage* backdropRuns_ = nullptr;
    Picture backdropPicture_; // keeps the asset's runs alive
    std::optional<RunLengthImage> plainBackdrop_;
    QImage backdrop_;
    bool holdingPixels_ = false;
    QRegion heldPixels_; // painted into backdrop_, not yet on the screen
    CaptionLayouts captions_;
    QSize gameSize_;    // the client area in game pixels
    int scale_ = 1;     // window pixels a game pixel, each way
    QPoint offset_;     // of the game's top left in the window (the whole screen's black)
    QRegion gameShape_; // the window's shape in game pixels; empty for none
    QImage pointer_;    // the menus' pointer at 1x
};

class QtFormWindow : public FormWindow {
public:
    QtFormWindow(Form& form, Runtime& runtime);
    ~QtFormWindow() override;
    void show() override;
    void hide() override;
    void setCaption(const std::string& text) override;
    void setPixel(double xTwips, double yTwips, Colour c) override;
    void holdPixels() override;
    void releasePixels() override;
    void setModal() override;
    void waitWhileShown() override;
    void setRoundRectRegion(int left, int top, int right, int bottom, int cornerW,
                            int cornerH) override;
    QWidget* widget() const;

private:
    FormWidget* widget_;
};

class QtWindowSystem : public WindowSystem {
public:
    void setRuntime(Runtime& runtime) { runtime_ = &runtime; }
    std::unique_ptr<FormWindow> createWindow(Form& form) override;

private:
    Runtime* runtime_ = nullptr;
};

} // namespace ui
