#pragma once
// The window of a loaded form: its backdrop, its lightweight objects painted in creation
// order (only the areas that changed are repainted), and a widget for every control.
#include "ui/form.h"
#include "ui/key_repeat_filter.h"
#include "ui/runtime.h"

#include <QFont>
#include <QImage>
#include <QStaticText>
#include <QWidget>

#include <string>
#include <unordered_map>

namespace ui {

// A game screen: held keys are read from the key state, so their repeats are dropped early.
class FormWidget : public QWidget, public SceneView, public GameKeysWindow {
public:
    FormWidget(Form& form, Runtime& runtime);
    ~FormWidget() override;
    void invalidate(const TwipRect& r) override;
    void setPixel(double xTwips, double yTwips, Colour c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // A label's caption laid out once, and again only when what it was made from changes.
    struct CaptionLayout {
        std::string caption;
        Font font;
        double width = 0;
        Align align = Align::Left;
        QFont qtFont;
        QStaticText text;
        bool madeFrom(const Label& l) const;
    };
    void buildControls(Runtime& runtime);
    void prepareFirstPaint();
    void paintBackdrop(QPainter& p, const QRect& area);
    void paintObject(QPainter& p, const SceneObject& object);
    const CaptionLayout& layoutOf(const Label& label);

    Form& form_;
    QImage backdrop_; // with the pixels painted on the background
    // By label; a label gone from the scene leaves an entry that is only ever compared again.
    std::unordered_map<const Label*, CaptionLayout> captions_;
};

class QtFormWindow : public FormWindow {
public:
    QtFormWindow(Form& form, Runtime& runtime);
    ~QtFormWindow() override;
    void show() override;
    void hide() override;
    void setPixel(double xTwips, double yTwips, Colour c) override;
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
