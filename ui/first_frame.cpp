/*
 * Delays a callback until some top-level window receives its first Paint event. afterFirstFrame
 * installs an event filter on the whole application. When that filter sees a window's first paint,
 * it removes itself, queues the callback on the event loop and schedules its own deletion.
 */
#include "ui/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace ui {
namespace {

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<void()> then) : then_(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so it runs once the frame has been painted and sent to the screen.
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(then_));
            deleteLater();
        }
        // Returning false lets every event through; the filter only watches.
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

void afterFirstFrame(std::function<void()> then) {
    auto* app = QCoreApplication::instance();
    // The watcher has no parent; once it fires, it is freed by its own deleteLater.
    app->installEventFilter(new FirstPaintWatch(std::move(then)));
}

} // namespace ui
