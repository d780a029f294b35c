// A game window drawn at 2x and 3x: every game pixel a square of whole window pixels (pictures,
// beams, stars, frames, the round buttons' looks), and the round buttons' shapes the 1x shapes
// grown by the same squares, so a click just outside the ellipse still misses.
#include "tests/support/paint_spy.h"
#include "ui/files/help_document.h"
#include "ui/headless/fakes.h"
#include "ui/model/controls.h"
#include "ui/model/form.h"
#include "ui/model/panel.h"
#include "ui/model/shape.h"
#include "ui/pictures/picture_data.h"
#include "ui/qt/qt_display_mode.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/qt_system.h"
#include "ui/qt/round_button_widget.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <random>

namespace {

// Pixels of every colour next to each other: a blur or an uneven row shows at once.
ui::Picture noise(int w, int h, unsigned seed) {
    QImage image(w, h, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, 0xff000000u | (random() & 0xffffffu));
    return ui::pictureFromImage(image);
}

ui::ShapeStyle hatched() {
    ui::ShapeStyle s;
    s.back = ui::RGB(64, 64, 64);
    s.borderWidth = 0;
    s.hatch = ui::RGB(0, 128, 0);
    s.fillStyle = ui::fill::Downward;
    return s;
}

struct Objects {
    explicit Objects(ui::Form& f)
        : cannon(f.scene(), {300, 300, 480, 480}, noise(32, 32, 1)),
          beam(f.scene(), 900, 1215, 6000, 1215, ui::RGB(255, 0, 0)),
          button(f.controls(), "cmdGo", {5220, 3240, 1575, 615}, ""),
          frame(f.controls(), "fra", {300, 5000, 3000, 1500}, ui::RGB(0, 0, 128), true),
          box(f.controls(), "pct", {6000, 5000, 1200, 1200}),
          hatch(f.scene(), {8000, 5000, 1500, 1500}, hatched()) {}
    ui::Sprite cannon;
    ui::Line beam;
    ui::RoundButton button;
    ui::Panel frame;
    ui::PictureBox box;
    ui::Shape hatch;
};

class TestForm : public ui::FormOf<Objects> {
public:
    explicit TestForm(ui::Runtime& rt) : FormOf(rt, ui::FormDesign{}) {}
    double mouseX = -1, mouseY = -1;

protected:
    void onMouseUp(int, double x, double y) override { mouseX = x, mouseY = y; }
};

struct ScaledWindowTest : ::testing::Test {
    ScaledWindowTest() {
        windows.setRuntime(world.runtime);
        mode.setScreenSize(ui::PixelSize{3840, 2160});
        mode.setChoice(ui::ScaleChoice::One);
    }
    ~ScaledWindowTest() override {
        form.unload();
        mode.setChoice(ui::ScaleChoice::Desktop);
        mode.setScreenSize(std::nullopt);
    }
    QWidget* window() { return static_cast<ui::QtFormWindow*>(form.window())->widget(); }
    ui::RoundButtonWidget* button() { return window()->findChildren<ui::RoundButtonWidget*>()[0]; }
    QImage picture() {
        QApplication::processEvents();
        return window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The window as it is, then with stars set and the beam moved: what changed is repainted.
    void showAndChange() {
        form.show();
        picture();
        for (int i = 0; i < 5; ++i)
            form.window()->setPixel(1500 + 150 * i, 4500 + 45 * i, ui::RGB(255, 255, 255));
        form.obj().beam.setY1(1500);
        form.obj().beam.setY2(1500);
        form.obj().box.setPicture(noise(16, 16, 2));
    }

    ui::DisplayMode& mode = ui::DisplayMode::current();
    ui::QtWindowSystem windows;
    FakeWorld world{&windows};
    TestForm form{world.runtime};
};

TEST_F(ScaledWindowTest, EveryGamePixelIsASquareOfTheScale) {
    showAndChange();
    const QImage one = picture();
    ASSERT_EQ(one.size(), QSize(794, 575));
    for (auto [choice, scale] : {std::pair{ui::ScaleChoice::Two, 2}, {ui::ScaleChoice::Three, 3}}) {
        SCOPED_TRACE(scale);
        mode.setChoice(choice);
        const QImage scaled = picture();
        ASSERT_EQ(scaled.size(), one.size() * scale);
        int wrong = 0;
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                if (scaled.pixel(x, y) != one.pixel(x / scale, y / scale) && ++wrong <= 5)
                    ADD_FAILURE() << "window pixel " << x << "," << y << " is not game pixel "
                                  << x / scale << "," << y / scale;
        EXPECT_EQ(wrong, 0);
    }
    // And back: the same pixels as before.
    mode.setChoice(ui::ScaleChoice::One);
    EXPECT_EQ(picture(), one);
}

TEST_F(ScaledWindowTest, RoundButtonShapeIsTheOneTimesShapeGrown) {
    form.show();
    const QRegion one = button()->mask();
    ASSERT_GT(one.rectCount(), 4); // an ellipse, not a box
    for (auto [choice, scale] : {std::pair{ui::ScaleChoice::Two, 2}, {ui::ScaleChoice::Three, 3}}) {
        SCOPED_TRACE(scale);
        mode.setChoice(choice);
        ui::RoundButtonWidget* b = button();
        EXPECT_EQ(b->geometry(), QRect(348 * scale, 216 * scale, 105 * scale, 41 * scale));
        QRegion grown;
        for (const QRect& r : one)
            grown += QRect(r.topLeft() * scale, r.size() * scale);
        EXPECT_EQ(b->mask(), grown);

        // A click in the middle works; one in the corner, inside the widget, misses.
        int clicks = 0;
        form.obj().button.onClick = [&] { ++clicks; };
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        EXPECT_EQ(clicks, 1);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(3 * scale, 3 * scale));
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(ScaledWindowTest, ClicksOnTheWindowReachTheGameInGamePixels) {
    form.show();
    mode.setChoice(ui::ScaleChoice::Three);
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(300 * 3 + 2, 100 * 3 + 1));
    EXPECT_EQ(form.mouseX, 300 * 15 + 10);
    EXPECT_EQ(form.mouseY, 100 * 15 + 5);
}

// Shift+F11 steps the window's scale and keeps the pick in the settings' own section; F11 and
// Alt+Enter give the whole screen and take it back, the game in its middle.
TEST_F(ScaledWindowTest, KeysStepTheScaleAndSwitchToTheWholeScreen) {
    form.show();
    QApplication::processEvents();
    const struct {
        const char* kept;
        QSize size;
    } steps[] = {
        {"2", {1588, 1150}}, {"3", {2382, 1725}}, {"fit", {2382, 1725}}, {"1", {794, 575}}};
    for (const auto& step : steps) {
        QTest::keyClick(window(), Qt::Key_F11, Qt::ShiftModifier);
        EXPECT_EQ(world.settings.values["Display/WindowScale"], step.kept);
        EXPECT_EQ(window()->size(), step.size) << step.kept;
    }
    EXPECT_EQ(world.settings.values.size(), 1u); // nothing else is written

    mode.setChoice(ui::ScaleChoice::Two);
    for (auto [key, mods] :
         {std::pair{Qt::Key_F11, Qt::KeyboardModifiers()}, {Qt::Key_Return, Qt::AltModifier}}) {
        QTest::keyClick(window(), key, mods);
        EXPECT_TRUE(mode.fullScreen());
        EXPECT_TRUE(window()->windowState() & Qt::WindowFullScreen);
        // 3840 x 2160 holds the game at 3x, 729, 217 from its corner.
        window()->resize(3840, 2160);
        QApplication::processEvents();
        EXPECT_EQ(button()->geometry(), QRect(729 + 348 * 3, 217 + 216 * 3, 105 * 3, 41 * 3));
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(729 + 300 * 3, 217 + 100 * 3));
        EXPECT_EQ(form.mouseX, 300 * 15);
        EXPECT_EQ(form.mouseY, 100 * 15);
        QTest::keyClick(window(), key, mods);
        EXPECT_FALSE(mode.fullScreen());
        EXPECT_FALSE(window()->windowState() & Qt::WindowFullScreen);
        EXPECT_EQ(window()->size(), QSize(1588, 1150));
    }
}

// The window manager's maximise is the whole screen, as F11; that left, the window again at
// its scale. A window the player made larger shows the game in its middle, mouse and all.
TEST_F(ScaledWindowTest, MaximiseIsTheWholeScreenAndALargerWindowCentresTheGame) {
    mode.setChoice(ui::ScaleChoice::Two);
    form.show();
    QApplication::processEvents();
    EXPECT_NE(window()->minimumSize(), window()->maximumSize()) << "no maximise for a fixed size";

    // The platform's window maximised, as a window manager does on its own: the game hears
    // of it as of a window manager's change. F11 and Alt+Enter lead back.
    for (auto [key, mods] :
         {std::pair{Qt::Key_F11, Qt::KeyboardModifiers()}, {Qt::Key_Return, Qt::AltModifier}}) {
        window()->windowHandle()->setWindowStates(Qt::WindowMaximized);
        QApplication::processEvents();
        EXPECT_TRUE(mode.fullScreen());
        EXPECT_EQ(window()->windowState(), Qt::WindowFullScreen);
        QTest::keyClick(window(), key, mods);
        QApplication::processEvents();
        EXPECT_FALSE(mode.fullScreen());
        EXPECT_EQ(window()->windowState(), Qt::WindowNoState);
        EXPECT_EQ(window()->size(), QSize(1588, 1150));
    }

    window()->resize(1688, 1250);
    QApplication::processEvents();
    EXPECT_EQ(window()->size(), QSize(1688, 1250));
    EXPECT_EQ(button()->geometry(), QRect(50 + 348 * 2, 50 + 216 * 2, 105 * 2, 41 * 2));
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(50 + 300 * 2, 50 + 100 * 2));
    EXPECT_EQ(form.mouseX, 300 * 15);
    EXPECT_EQ(form.mouseY, 100 * 15);
}

// Scaled, a change repaints only what it touched, grown by the scale: a moved sprite, a star.
TEST_F(ScaledWindowTest, RepaintsOnlyWhatChanged) {
    mode.setChoice(ui::ScaleChoice::Three);
    form.show();
    picture();
    QRegion painted;
    {
        PaintSpy spy(window());
        form.obj().cannon.setTop(345); // 23 pixels: 20 to 23 and 53 to 56 change
        form.window()->setPixel(3000, 4500, ui::RGB(255, 255, 255));
        QApplication::processEvents();
        painted = spy.painted;
    }
    QRegion expected = QRect(19 * 3, 19 * 3, 34 * 3, 39 * 3); // the sprite, a pixel around
    expected += QRect(200 * 3, 300 * 3, 3, 3);                // the star
    EXPECT_EQ(painted - expected, QRegion());
    EXPECT_TRUE(painted.contains(QRect(200 * 3, 300 * 3, 3, 3)));
}

// The help viewer, a window of its own, is read at the scale of the game's windows.
TEST_F(ScaledWindowTest, HelpIsReadAtTheScale) {
    QTemporaryDir dir;
    const QString path = dir.filePath("help.htm");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>Справка</p>");
    file.close();
    auto fontOfHelp = [&] {
        ui::QtSystem().openHelp(path.toStdString());
        double points = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* help = dynamic_cast<ui::HelpBrowser*>(w); help && help->isVisible()) {
                points = help->font().pointSizeF();
                help->close(); // deletes itself
            }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return points;
    };
    const double one = fontOfHelp();
    ASSERT_GT(one, 0);
    mode.setChoice(ui::ScaleChoice::Two);
    EXPECT_DOUBLE_EQ(fontOfHelp(), 2 * one);
}

} // namespace
