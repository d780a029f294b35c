// An empty 794 x 575 Qt window, optionally repainting on a timer: what the game's start-up,
// memory and idle CPU are measured against. Usage: empty_window [timer-ms]
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

class Empty : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::gray); }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Empty w;
    w.setWindowTitle("empty");
    w.setFixedSize(794, 575);
    w.show();
    QTimer timer;
    if (argc > 1) {
        QObject::connect(&timer, &QTimer::timeout, &w, qOverload<>(&QWidget::update));
        timer.start(std::atoi(argv[1]));
    }
    return app.exec();
}
