#pragma once
// Collects the area a widget is asked to paint while the spy lives, to see that a change
// repaints only what it touched.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintSpy() override { widget_->removeEventFilter(this); }
    QRegion painted;
    int paints = 0; // paint events, each a frame of its own

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }

private:
    QWidget* widget_;
};
