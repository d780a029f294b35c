// Panels with their own objects and controls, pictures and push buttons that are clicked,
// one-line text boxes the game writes to, and hatched shapes, in real (offscreen) windows.
#include "ui/headless/fakes.h"
#include "ui/model/form.h"
#include "ui/model/panel.h"
#include "ui/model/shape.h"
#include "ui/pictures/picture_data.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/qt_panel_widgets.h"
#include "ui/qt/round_button_widget.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a borderless dark-grey shape hatched in green in the given fill style, so the hatch test
// can count whole green lines with no border or background of the same colour.
ui::ShapeStyle hatched(std::int16_t style) {
    ui::ShapeStyle s;
    s.back = ui::RGB(64, 64, 64);
    s.borderWidth = 0;
    s.hatch = ui::RGB(0, 128, 0);
    s.fillStyle = style;
    return s;
}

// Holds every object of the test form, each placed on the form's controls or scene or on the
// panel's own. Positions are in units the tests read at 15 to a pixel: the panel at 1500 sits at
// 100 pixels, and its toggle, 150 further in, at 110.
struct Objects {
    explicit Objects(ui::Form& f)
        : panel(f.controls(), "fra", {1500, 1500, 4500, 3000}, ui::RGB(255, 0, 0), false, false),
          toggle(panel.controls(), "chk", {150, 150, 1215, 495}, "Звук", 2),
          note(panel.scene(), {150, 1500, 3000, 600}, "Надпись", ui::Font{}, ui::RGB(0, 0, 0)),
          arrow(f.controls(), "cmdFUp", {7500, 1500, 150, 240}, ui::pictureFromImage([] {
                    // A 10 × 16 picture, the arrow's 150 × 240 units at 15 to a pixel.
                    QImage i(10, 16, QImage::Format_RGB32);
                    i.fill(Qt::blue);
                    return i;
                }())),
          field(f.controls(), "txt", {7500, 3000, 495, 285}, "3", ui::RGB(255, 128, 128)),
          key(f.controls(), "cmd", {7500, 4500, 732, 372}, "I игрок Огонь", ui::RGB(255, 128, 128)),
          shape(f.scene(), {300, 6000, 1500, 1500}, hatched(ui::fill::Horizontal)) {}
    ui::Panel panel;
    ui::RoundButton toggle;
    ui::Label note;
    ui::PictureButton arrow;
    ui::FieldBox field;
    ui::FacePushButton key;
    ui::Shape shape;
};

class TestForm : public ui::FormOf<Objects> {
public:
    explicit TestForm(ui::Runtime& rt) : FormOf(rt, ui::FormDesign{}) {}
};

struct PanelTest : ::testing::Test {
    // Hands the runtime to the window system once every member, the form included, has been built.
    PanelTest() { windows.setRuntime(world.runtime); }
    ui::QtWindowSystem windows;
    FakeWorld world{&windows};
    TestForm form{world.runtime};
    // Reaches the Qt widget behind the form's window, which every pixel read and click below goes
    // through.
    QWidget* window() { return static_cast<ui::QtFormWindow*>(form.window())->widget(); }
    template <class W> W* widgetAt(QPoint p) { return qobject_cast<W*>(window()->childAt(p)); }
    QImage picture() { return window()->grab().toImage(); }
};

TEST_F(PanelTest, PanelShowsAndHidesWithEverythingInIt) {
    form.show();
    auto* toggle = window()->findChild<ui::RoundButtonWidget*>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isVisibleTo(window()));
    // (110, 110) lies inside the hidden panel's area, so the form's grey background shows there.
    EXPECT_EQ(picture().pixelColor(110, 110), QColor(192, 192, 192));
    form.obj().panel.setVisible(true);
    EXPECT_TRUE(toggle->isVisibleTo(window()));
    // The child sits relative to the panel: 100 + 10 pixels in.
    EXPECT_EQ(toggle->mapTo(window(), QPoint(0, 0)), QPoint(110, 110));
    const QImage shown = picture();
    // The panel spans 100 to 400 pixels across and 100 to 300 down, so (290, 290) falls on its
    // red.
    EXPECT_EQ(shown.pixelColor(290, 290), QColor(255, 0, 0));
    // The panel's own label is painted on it.
    const QImage label = shown.copy(110, 200, 200, 40);
    bool dark = false;
    for (int x = 0; x < label.width(); ++x)
        for (int y = 0; y < label.height(); ++y)
            dark = dark || label.pixelColor(x, y).red() < 100;
    EXPECT_TRUE(dark);
}

TEST_F(PanelTest, PictureAndPushButtonsClickOnlyWhenReleasedOnThem) {
    int arrows = 0, keys = 0;
    form.show();
    form.obj().arrow.onClick = [&] { ++arrows; };
    form.obj().key.onClick = [&] { ++keys; };
    // The arrow at 7500 units starts at 500 pixels, the key at 7500, 4500 at 500, 300.
    QWidget* arrow = window()->childAt(505, 105);
    QWidget* key = window()->childAt(510, 310);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(key, nullptr);
    QTest::mouseClick(arrow, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(arrows, 1);
    EXPECT_EQ(keys, 1);
    // A press released 200 pixels in, past the key's width of about 49 pixels, and a right click
    // each leave the count at one.
    QTest::mousePress(key, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseClick(key, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(keys, 1);
}

TEST_F(PanelTest, FieldShowsTheTextTheGameSets) {
    form.show();
    // The field at 7500, 3000 units starts at 500, 200 pixels.
    QWidget* field = window()->childAt(510, 205);
    ASSERT_NE(field, nullptr);
    const QImage three = field->grab().toImage();
    form.obj().field.setText("4");
    const QImage four = field->grab().toImage();
    EXPECT_NE(three, four);
    // A corner pixel of the field shows the colour the field was given.
    EXPECT_EQ(four.pixelColor(3, 3), QColor(255, 128, 128));
}

// A key button whose handler unloads the form must not pull the window from under the event.
TEST_F(PanelTest, HandlerMayUnloadTheFormOfAPanelButton) {
    form.show();
    form.obj().panel.setVisible(true);
    form.obj().toggle.onClick = [&] { form.unload(); };
    auto* toggle = window()->findChild<ui::RoundButtonWidget*>();
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    EXPECT_FALSE(form.loaded());
    // Runs the events still queued after the unload while the test still holds control.
    QApplication::processEvents();
}

// Horizontal hatch lines are whole green rows, vertical ones whole green columns.
TEST_F(PanelTest, HatchStylesDrawLinesInTheirDirection) {
    form.show();
    const QColor green(0, 128, 0);
    auto greenRows = [&](bool rows) {
        // The shape spans 20 to 120 pixels across and 400 to 500 down; this 90-pixel square keeps
        // 5 pixels inside it so no edge counts as a line.
        const QImage img = picture().copy(25, 405, 90, 90);
        int lines = 0;
        // A line counts only when all 90 of its pixels are green; with rows set, i picks the row,
        // otherwise the column.
        for (int i = 0; i < 90; ++i) {
            bool whole = true;
            for (int j = 0; j < 90 && whole; ++j)
                whole = img.pixelColor(rows ? j : i, rows ? i : j) == green;
            lines += whole;
        }
        return lines;
    };
    EXPECT_GT(greenRows(true), 5);
    EXPECT_EQ(greenRows(false), 0);
    form.obj().shape.setFillStyle(ui::fill::Vertical);
    EXPECT_EQ(greenRows(true), 0);
    EXPECT_GT(greenRows(false), 5);
    form.obj().shape.setFillStyle(ui::fill::Upward);
    // Diagonal hatching crosses every row and column, so none is wholly green.
    EXPECT_EQ(greenRows(true) + greenRows(false), 0);
}

} // namespace
