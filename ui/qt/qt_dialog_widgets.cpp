/*
 * Builds Qt widgets that mirror a list box, a text field and an etched frame, and keeps them in
 * step with their models. Each widget registers itself as its model's view when constructed, and
 * refresh copies the model's state into the widget. The list box also sends the player's selection
 * back to its model. detachDialogControlWidgets cuts each widget's link through the Detachable
 * interface, after which refresh and the selection handler do nothing.
 */
#include "ui/qt/qt_dialog_widgets.h"

#include "ui/model/dialog_controls.h"
#include "ui/model/error_policy.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_display_mode.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>

namespace ui {
namespace {

// A widget that follows one control until it is detached from it.
class Detachable {
public:
    virtual ~Detachable() = default;
    virtual void detach() = 0;
};

template <class Model> class ViewOf : public ControlView, public Detachable {
public:
    // The view is attached on construction; detach clears the model's view and nulls model_. A
    // second detach, as from the destructor after detachDialogControlWidgets, therefore never
    // touches a model that is gone.
    explicit ViewOf(Model& model) : model_(&model) { model.attachView(this); }
    ~ViewOf() override { detach(); }
    void detach() override {
        if (model_)
            model_->attachView(nullptr);
        model_ = nullptr;
    }

protected:
    Model* model_;
};

class ListBoxWidget : public QListWidget, public ViewOf<ListBox> {
public:
    ListBoxWidget(ListBox& model, QWidget* parent) : QListWidget(parent), ViewOf(model) {
        placeScaled(this, toPixels(model.rect()), false);
        setEnabled(model.enabled());
        setFocusPolicy(model.enabled() ? Qt::StrongFocus : Qt::NoFocus);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUniformItemSizes(true); // a thousand entries stay quick
        refresh();
        // The player's selection, by mouse or keys; the game's own changes are blocked below.
        QObject::connect(this, &QListWidget::currentRowChanged, [this](int row) {
            runGuarded([this, row] {
                // model_ is null after detach; comparing with the current index avoids writing the
                // same value back into the model.
                if (model_ && row != model_->listIndex())
                    model_->setListIndex(row);
            });
        });
    }

    void refresh() override {
        if (!model_)
            return;
        // Blocking signals keeps setCurrentRow below from firing currentRowChanged, so the game's
        // own changes never call setListIndex.
        const QSignalBlocker quiet(this);
        const auto& items = model_->items();
        // Entries are only ever appended or all cleared: add what is new.
        if (count() > static_cast<int>(items.size()))
            QListWidget::clear();
        // With 3 rows shown and 5 items, rows 3 and 4 are added; if the items fell from 3 to 2,
        // the list was cleared above and both are added anew.
        for (int i = count(); i < static_cast<int>(items.size()); ++i)
            addItem(shownText(items[static_cast<size_t>(i)]));
        // A list index of -1 clears the current row, and scrolling happens only for a real row.
        if (currentRow() != model_->listIndex()) {
            setCurrentRow(model_->listIndex());
            if (model_->listIndex() >= 0)
                scrollToItem(item(model_->listIndex()));
        }
    }
};

class TextFieldWidget : public QLineEdit, public ViewOf<TextField> {
public:
    TextFieldWidget(TextField& model, QWidget* parent) : QLineEdit(parent), ViewOf(model) {
        placeScaled(this, toPixels(model.rect()), false);
        // Read-only and never focused: the field only shows the model's text.
        setReadOnly(true);
        setFocusPolicy(Qt::NoFocus);
        setVisible(model.visible());
        refresh();
    }
    void refresh() override {
        if (!model_)
            return;
        setText(shownText(model_->text()));
        setCursorPosition(0); // a long name shows its beginning
    }
};

class EtchedFrameWidget : public QWidget, public ViewOf<EtchedFrame> {
public:
    EtchedFrameWidget(EtchedFrame& model, QWidget* parent) : QWidget(parent), ViewOf(model) {
        placeScaled(this, toPixels(model.rect()), true);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void refresh() override { update(); }

protected:
    // Only the border: what lies inside is the form's own painting.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int s = drawScaleOf(this);
        p.scale(s, s);
        // Works in game pixels: a 100×50 widget at scale 2 gives r = (0,0) to (47,22); the grey
        // outline reaches x = 48, and the white copy shifted by one reaches 49, the widget's last
        // column.
        const QRect r = QRect(0, 0, width() / s, height() / s).adjusted(0, 0, -2, -2);
        p.setPen(QColor(128, 128, 128));
        drawPixelRect(p, r);
        p.setPen(Qt::white);
        drawPixelRect(p, r.translated(1, 1));
    }
};

} // namespace

QWidget* makeDialogControlWidget(Control& c, QWidget* parent) {
    // The first matching control type wins.
    if (auto* list = dynamic_cast<ListBox*>(&c))
        return new ListBoxWidget(*list, parent);
    if (auto* field = dynamic_cast<TextField*>(&c))
        return new TextFieldWidget(*field, parent);
    if (auto* frame = dynamic_cast<EtchedFrame*>(&c))
        return new EtchedFrameWidget(*frame, parent);
    return nullptr;
}

void detachDialogControlWidgets(QWidget* window) {
    // findChildren searches all descendants, not only direct children.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (auto* d = dynamic_cast<Detachable*>(w))
            d->detach();
}

} // namespace ui
