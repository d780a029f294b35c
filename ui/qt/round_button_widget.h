#pragma once
// The live window of a ui::RoundButton: an elliptic button drawn from three ring pictures,
// with hover, press and latched looks, and a hidden right-click for Shift+Ctrl+Alt.
#include "ui/model/controls.h"
#include "ui/model/services.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace ui {

class CaptionSheet;

class RoundButtonWidget : public QWidget, public ControlView {
    Q_OBJECT
public:
    enum class Look { Normal, Hover, Pressed };

    // Captions the sheet holds are painted from it; others are laid out and drawn live.
    RoundButtonWidget(RoundButton& model, KeyState& keys, QWidget* parent,
                      const CaptionSheet* captions = nullptr);
    ~RoundButtonWidget() override;

    // Forgets the model: its form may be gone, so nothing here may reach it any more.
    void detach();
    // The look the button shows (or will show at its next paint).
    Look look() const;
    // A gamepad's focus (ui/qt/pad_navigation.h): shown as the hover look.
    void setPadFocus(bool on);
    // The gamepad's press of the focused button: a click.
    void padPress();

    void refresh() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showLook(Look look);
    void startHover();
    void endHover();
    void applyPressed(std::int32_t state);
    void shapeToEllipse();
    // The look the latched state brings back when nothing else holds the button.
    Look latchedLook() const;
    bool insideShape(const QPoint& pos) const;
    void layOutCaptionLive();
    QSize gameSize() const; // the button's size in game pixels

    RoundButton* model_;
    KeyState& keys_;
    QString caption_;
    const CaptionSheet* captions_;
    std::optional<QFont> captionFont_; // asked for at the first caption drawn live
    QStaticText captionText_;          // laid out once per caption and size
    QPointF captionAt_;
    QSize captionSize_;
    int captionScale_ = 1;
    QImage captionLayer_; // the caption at 1x, black on clear, as the sheet holds it
    std::int32_t pressed_;
    Look look_ = Look::Normal;
    bool held_ = false;
};

} // namespace ui
