#pragma once
// The live widgets of the controls in ui/model/panel.h.
#include "ui/model/controls.h"
#include "ui/model/runtime.h"

#include <QWidget>

namespace ui {

// A widget that shows a control; detach() makes it forget the control, whose form may be gone.
class BoundWidget : public QWidget, public ControlView {
    Q_OBJECT
public:
    BoundWidget(Control& model, QWidget* parent);
    ~BoundWidget() override;
    virtual void detach();

protected:
    Control* model_;
};

// Makes the widget for a control of ui/model/panel.h under `parent`; false for other kinds.
bool buildPanelWidget(Control& control, QWidget* parent, Runtime& runtime);

} // namespace ui
