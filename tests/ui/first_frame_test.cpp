// Work left until later runs once, at the moment it was left for: the first frame on the
// screen, or the player's first press (which is what loads the sound library).
#include "ui/system/first_frame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Notes how many times the work had run when the window itself took a press.
struct PressedWindow : QWidget {
    explicit PressedWindow(const int& runs) : runs_(runs) {}
    void mousePressEvent(QMouseEvent*) override { seen = runs_; }
    void keyPressEvent(QKeyEvent*) override { seen = runs_; }
    const int& runs_;
    int seen = -1;
};

TEST(FirstPress, RunsOnceAtTheFirstButtonOrKeyAndNotBeforeIt) {
    const struct {
        const char* what;
        bool key;
    } cases[] = {{"a mouse button", false}, {"a key", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int runs = 0;
        PressedWindow window(runs);
        window.resize(100, 100);
        window.show();
        QApplication::processEvents(); // the offscreen platform exposes a shown window at once
        ASSERT_TRUE(window.windowHandle() && window.windowHandle()->isExposed());
        ui::atFirstPress([&] { ++runs; });

        QTest::mouseMove(&window, QPoint(50, 50)); // moving the pointer is not acting yet
        QApplication::processEvents();
        EXPECT_EQ(runs, 0);

        if (c.key)
            QTest::keyClick(&window, Qt::Key_Tab);
        else
            QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(window.seen, 1) << "the work runs before the press is handled";

        QTest::keyClick(&window, Qt::Key_Space);
        QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(10, 10));
        QApplication::processEvents();
        EXPECT_EQ(runs, 1) << "only the first press";
    }
}

TEST(FirstFrame, RunsAfterTheFirstWindowIsPainted) {
    int runs = 0;
    ui::afterFirstFrame([&] { ++runs; });
    QApplication::processEvents();
    EXPECT_EQ(runs, 0) << "no window painted yet";
    QWidget window;
    window.resize(100, 100);
    window.show();
    QApplication::processEvents(); // the offscreen platform exposes a shown window at once
    ASSERT_TRUE(window.windowHandle() && window.windowHandle()->isExposed());
    for (int i = 0; i < 10 && runs == 0; ++i)
        QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    window.update();
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

} // namespace
