/*
 * Runs a callback once, either after the first window is painted or at the first mouse or key
 * press. It does this by installing an application-wide event filter object that removes itself,
 * hands the callback on and deletes itself later. Each filter returns false, so the event it sees
 * still reaches its target.
 */
#include "ui/system/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace ui {
namespace {

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<void()> then) : then_(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            // The filter is removed before then_ is moved out, so a second paint cannot queue the
            // emptied function.
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so it runs once the frame has been painted and sent to the screen.
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(then_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

class FirstPressWatch : public QObject {
public:
    explicit FirstPressWatch(std::function<void()> then) : then_(std::move(then)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (then_ && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                      type == QEvent::KeyPress)) {
            QCoreApplication::instance()->removeEventFilter(this);
            // then_ is cleared before it runs, so a press delivered while it runs finds it empty
            // and does nothing.
            std::exchange(then_, nullptr)();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

void atFirstPress(std::function<void()> then) {
    QCoreApplication::instance()->installEventFilter(new FirstPressWatch(std::move(then)));
}

void afterFirstFrame(std::function<void()> then) {
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaintWatch(std::move(then)));
}

} // namespace ui
