// An empty 794 x 575 Qt window, optionally repainting on a timer: what the game's start-up,
// memory and idle CPU are measured against. With "captions" it also draws the menu's six
// captions, to show what drawing any text at all costs in Qt.
// Usage: empty_window [timer-ms] [captions]
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>

class Empty : public QWidget {
public:
    bool captions = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::gray);
        if (!captions)
            return;
        QFont font("DejaVu Sans");
        font.setPointSizeF(8.25);
        font.setBold(true);
        p.setFont(font);
        int top = 216;
        for (const char* caption : {"Play Game", "MultPlay", "Options", "About", "Help", "Exit"}) {
            p.drawText(QRect(364, top + 12, 73, 17), Qt::AlignCenter, caption);
            top += 40;
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Empty w;
    w.setWindowTitle("empty");
    w.setFixedSize(794, 575);
    w.captions = argc > 2 && std::strcmp(argv[2], "captions") == 0;
    w.show();
    QTimer timer;
    if (argc > 1 && std::atoi(argv[1]) > 0) {
        QObject::connect(&timer, &QTimer::timeout, &w, qOverload<>(&QWidget::update));
        timer.start(std::atoi(argv[1]));
    }
    return app.exec();
}
