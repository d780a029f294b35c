#pragma once
// Widgets for the dialog controls of ui/model/dialog_controls.h.
#include "ui/model/controls.h"

class QWidget;

namespace ui {

// Makes the widget of a dialog control inside `parent`; nullptr for any other control.
QWidget* makeDialogControlWidget(Control& control, QWidget* parent);
// Detaches every dialog-control widget under `window` from its control: the form's objects
// go away while Qt deletes the window later.
void detachDialogControlWidgets(QWidget* window);

} // namespace ui
