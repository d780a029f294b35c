// The form life cycle: objects come from design values on every load, the form's own
// variables survive unloading, timers live only while the form is loaded and tick only while
// it is shown, and a form is never shown half-built.
#include "tests/support/paint_spy.h"
#include "ui/headless/fakes.h"
#include "ui/model/form.h"
#include "ui/model/timer.h"
#include "ui/pictures/picture_data.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/round_button_widget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct Objects {
    explicit Objects(ui::Form& f)
        : score(f.scene(), {1200, 120, 1575, 735}, "0", ui::Font{"Tahoma", 36, false},
                ui::RGB(0, 128, 0), ui::Align::Centre),
          cannon(f.scene(), {240, 1005, 480, 480}), poll(f.scheduler(), 50, true),
          exit(f.controls(), "Bck", {5400, 7920, 1215, 495}, "Exit") {}
    ui::Label score;
    ui::Sprite cannon;
    ui::Timer poll;
    ui::RoundButton exit;
};

class TestForm : public ui::FormOf<Objects> {
public:
    explicit TestForm(ui::Runtime& rt) : FormOf(rt, ui::FormDesign{}) {}
    int variable = 0; // a member of the screen, not a screen object
    std::vector<std::string> events;
    int polls = 0;

protected:
    void onLoad() override {
        events.push_back("load");
        obj().poll.onTick([this] { ++polls; });
    }
    void onActivate() override { events.push_back("activate"); }
};

TEST(Form, TouchingAnObjectLoadsTheFormHidden) {
    FakeWorld world;
    TestForm form(world.runtime);
    EXPECT_FALSE(form.loaded());
    form.variable = 7; // a member does not load it
    EXPECT_FALSE(form.loaded());
    form.obj().cannon.setTop(2000);
    EXPECT_TRUE(form.loaded());
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(form.events, (std::vector<std::string>{"load"}));
}

TEST(Form, ShowLoadsThenActivates) {
    FakeWorld world;
    TestForm form(world.runtime);
    form.show();
    form.show(); // a second show does not load again
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(form.events, (std::vector<std::string>{"load", "activate", "activate"}));
}

TEST(Form, ReloadRebuildsObjectsFromDesignButKeepsVariables) {
    FakeWorld world;
    TestForm form(world.runtime);
    form.show();
    form.obj().score.setCaption("5");
    form.obj().cannon.setTop(7035);
    form.obj().exit.setCaption("Выход");
    form.variable = 42;
    form.unload();
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(form.variable, 42);

    form.show();
    EXPECT_EQ(form.obj().score.caption(), "0");
    EXPECT_EQ(form.obj().cannon.top(), 1005);
    EXPECT_EQ(form.obj().exit.caption(), "Exit");
    EXPECT_EQ(form.variable, 42);
}

TEST(Form, TimersRunWhileTheFormIsShownAndLiveOnlyWhileItIsLoaded) {
    FakeWorld world;
    TestForm form(world.runtime);
    form.load(); // loaded hidden: its timers wait
    world.clock.advance(130);
    EXPECT_EQ(form.polls, 0);
    EXPECT_TRUE(form.obj().poll.enabled());
    EXPECT_FALSE(world.clock.armed(form.obj().poll));
    form.show(); // counting from the show
    world.clock.advance(75);
    EXPECT_EQ(form.polls, 1);
    form.show(); // a second show does not restart the count
    world.clock.advance(25);
    EXPECT_EQ(form.polls, 2);
    form.hide();
    world.clock.advance(1000);
    EXPECT_EQ(form.polls, 2);
    form.obj().poll.setEnabled(false); // what is set while hidden holds when it is shown
    form.obj().poll.setEnabled(true);
    form.obj().poll.setInterval(40);
    form.show();
    world.clock.advance(80);
    EXPECT_EQ(form.polls, 4);
    form.unload();
    world.clock.advance(1000);
    EXPECT_EQ(form.polls, 4);
}

// Timers held at once as a screen is left, whoever shows next.
TEST(Form, HeldTimersWaitForTheNextShow) {
    FakeWorld world;
    TestForm form(world.runtime);
    form.show();
    world.clock.advance(60);
    form.holdTimers();
    EXPECT_TRUE(form.visible());
    world.clock.advance(1000);
    EXPECT_EQ(form.polls, 1);
    form.show();
    world.clock.advance(50);
    EXPECT_EQ(form.polls, 2);
}

// A form whose loading lets pending events run, as one that reads files does.
class SlowForm : public TestForm {
public:
    using TestForm::TestForm;

protected:
    void onLoad() override {
        TestForm::onLoad();
        runtime().system.doEvents();
        events.push_back("built");
    }
};

TEST(Form, AShowAskedForWhileTheFormIsBuiltWaitsUntilItIsWhole) {
    FakeWorld world;
    SlowForm form(world.runtime);
    bool visibleInside = true;
    world.system.onDoEvents = [&] {
        form.show(); // an event that wants the form up
        visibleInside = form.visible();
    };
    form.load();
    EXPECT_FALSE(visibleInside);
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(form.events, (std::vector<std::string>{"load", "built", "activate"}));
    form.unload();
    form.show(); // a show that loads is not doubled by one asked for meanwhile
    EXPECT_EQ(form.events,
              (std::vector<std::string>{"load", "built", "activate", "load", "built", "activate"}));
}

TEST(Form, SpriteTakesThePictureSizeAndKeepsItWhenThePictureGoes) {
    FakeWorld world;
    TestForm form(world.runtime);
    auto& s = form.obj().cannon;
    QImage image(9, 10, QImage::Format_ARGB32);
    s.setPicture(ui::Picture(std::make_shared<const ui::PictureData>(ui::PictureData{image, {}})));
    EXPECT_EQ(s.width(), 135);
    EXPECT_EQ(s.height(), 150);
    s.setPicture({});
    EXPECT_TRUE(s.picture().isNone());
    EXPECT_EQ(s.width(), 135);
}

TEST(Picture, ComparesByIdentity) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const auto a = ui::Picture(std::make_shared<const ui::PictureData>(ui::PictureData{image, {}}));
    const auto b = ui::Picture(std::make_shared<const ui::PictureData>(ui::PictureData{image, {}}));
    const ui::Picture copyOfA = a;
    EXPECT_EQ(a, copyOfA);
    EXPECT_NE(a, b); // same pixels, different pictures
    EXPECT_EQ(ui::Picture(), ui::Picture());
    EXPECT_TRUE(ui::Picture::fromFile("/no/such/file.png").isNone());
}

// With real windows: a click handler that unloads its own form must not pull the window
// out from under the event that is running.
TEST(FormWindow, ButtonThatUnloadsItsOwnFormIsSafe) {
    ui::QtWindowSystem windows;
    FakeWorld world(&windows);
    windows.setRuntime(world.runtime);
    TestForm form(world.runtime);
    form.show();
    auto* window = static_cast<ui::QtFormWindow*>(form.window())->widget();
    EXPECT_EQ(window->size(), QSize(794, 575));
    form.obj().exit.onClick = [&] { form.unload(); };
    // A real click on the button's widget, as the player makes it.
    auto buttons = window->findChildren<ui::RoundButtonWidget*>();
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons[0], Qt::LeftButton, {}, buttons[0]->rect().center());
    EXPECT_FALSE(form.loaded());
    QApplication::processEvents(); // the deferred delete runs here
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SUCCEED();
}

TEST(FormWindow, PaintsOnlyWhatChanged) {
    ui::QtWindowSystem windows;
    FakeWorld world(&windows);
    windows.setRuntime(world.runtime);
    TestForm form(world.runtime);
    form.show();
    QWidget* window = static_cast<ui::QtFormWindow*>(form.window())->widget();
    QApplication::processEvents();

    // Count the paint area the window receives for one moved sprite.
    QRegion painted;
    {
        PaintSpy spy(window);
        form.obj().cannon.setTop(1050);
        QApplication::processEvents();
        painted = spy.painted;
    }
    const QRect box = painted.boundingRect();
    EXPECT_FALSE(box.isEmpty());
    EXPECT_LE(box.width() * box.height(), 40 * 40);
}

// Captions are laid out once and kept: every change of text must still reach the screen, and
// going back to an earlier text paints it as it was.
TEST(FormWindow, LabelPaintsEachCaptionItIsGiven) {
    ui::QtWindowSystem windows;
    FakeWorld world(&windows);
    windows.setRuntime(world.runtime);
    TestForm form(world.runtime);
    form.show();
    QWidget* window = static_cast<ui::QtFormWindow*>(form.window())->widget();
    const QRect label(80, 8, 105, 49); // the score label, in pixels
    auto look = [&] {
        QApplication::processEvents();
        return window->grab(label).toImage();
    };
    const QImage zero = look();
    form.obj().score.setCaption("5");
    const QImage five = look();
    EXPECT_NE(five, zero);
    form.obj().score.setCaption("0");
    EXPECT_EQ(look(), zero);
}

struct BackdropObjects {
    explicit BackdropObjects(ui::Form&) {}
};

ui::FormDesign withBackdrop(const std::string& name) {
    ui::FormDesign d;
    d.backdrop = name;
    return d;
}

class BackdropForm : public ui::FormOf<BackdropObjects> {
public:
    explicit BackdropForm(ui::Runtime& rt) : FormOf(rt, withBackdrop("back.bmp")) {}
};

// A two-colour checked backdrop of the window's size, saved as assets/back.bmp in `folder`.
QImage writeCheckedBackdrop(const QTemporaryDir& folder) {
    QDir(folder.path()).mkpath("assets");
    QImage paletted(794, 575, QImage::Format_Indexed8);
    paletted.setColorTable({qRgb(0, 0, 128), qRgb(255, 255, 0)});
    for (int y = 0; y < paletted.height(); ++y)
        for (int x = 0; x < paletted.width(); ++x)
            paletted.scanLine(y)[x] = (x / 7 + y / 5) % 2 && !(x >= 28 && x <= 34 && y == 40);
    paletted.save(folder.filePath("assets/back.bmp"));
    return paletted;
}

// A window showing the checked backdrop, painted once.
struct CheckedBackdropWindow {
    CheckedBackdropWindow() : picture(writeCheckedBackdrop(folder)), world(&windows) {
        windows.setRuntime(world.runtime);
        world.system.folder = folder.path().toStdString();
        form.emplace(world.runtime);
        form->show();
        window = static_cast<ui::QtFormWindow*>(form->window())->widget();
        QApplication::processEvents();
    }

    QTemporaryDir folder;
    QImage picture; // the backdrop as written, paletted
    ui::QtWindowSystem windows;
    FakeWorld world;
    std::optional<BackdropForm> form;
    QWidget* window = nullptr;
};

// A backdrop read from a paletted picture takes painted pixels in their own colour.
TEST(FormWindow, PixelsPaintOnAPalettedBackdrop) {
    CheckedBackdropWindow shown;
    ASSERT_TRUE(QFile::exists(shown.folder.filePath("assets/back.bmp")));
    QWidget* window = shown.window;
    ui::Form& form = *shown.form;
    // Every pixel, as the picture has it.
    EXPECT_EQ(window->grab().toImage().convertToFormat(QImage::Format_RGB32),
              shown.picture.convertToFormat(QImage::Format_RGB32));

    form.window()->setPixel(30 * 15, 40 * 15, ui::RGB(255, 0, 0));
    form.window()->setPixel(31 * 15, 40 * 15, ui::RGB(0, 255, 0));
    QApplication::processEvents();
    const QImage painted = window->grab().toImage();
    EXPECT_EQ(painted.pixelColor(30, 40), QColor(255, 0, 0));
    EXPECT_EQ(painted.pixelColor(31, 40), QColor(0, 255, 0));
    EXPECT_EQ(painted.pixelColor(32, 40), QColor(0, 0, 128));
    // The picture itself is shared by every screen that shows it: it keeps its colours.
    const QImage asset = ui::imageOf(shown.world.runtime.asset("back.bmp"));
    ASSERT_FALSE(asset.isNull());
    EXPECT_EQ(asset.pixelColor(30, 40), QColor(0, 0, 128));
}

// A paint comes as a region: the window around round buttons is cut into a piece a row along
// their edges, a battle's changes are a few small pieces far apart. However it is painted, each
// pixel in the region shows the backdrop and none outside it is touched.
TEST(FormWindow, APaintCoversItsRegionExactly) {
    CheckedBackdropWindow shown;
    const QImage backdrop = shown.picture.convertToFormat(QImage::Format_RGB32);
    QWidget* window = shown.window;

    const QRegion whole(window->rect());
    const QRegion buttons =
        QRegion(350, 217, 101, 40, QRegion::Ellipse) + QRegion(350, 297, 101, 40, QRegion::Ellipse);
    const struct {
        const char* what;
        QRegion region;
    } cases[] = {
        {"the window around two round buttons", whole - buttons},
        {"a ring", QRegion(100, 100, 300, 200, QRegion::Ellipse) -
                       QRegion(150, 130, 200, 140, QRegion::Ellipse)},
        {"two small pieces far apart", QRegion(5, 5, 4, 4) + QRegion(780, 560, 6, 3)},
        {"one piece", QRegion(40, 50, 30, 20)},
    };
    constexpr QRgb kUntouched = 0xffff00ff;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage shown(window->size(), QImage::Format_RGB32);
        shown.fill(kUntouched);
        // The region's corner lands at the given point: here, where it is on the window.
        window->render(&shown, c.region.boundingRect().topLeft(), c.region, QWidget::RenderFlags());
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb want =
                    c.region.contains(QPoint(x, y)) ? backdrop.pixel(x, y) : kUntouched;
                wrong += shown.pixel(x, y) != want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A window cut to a rounded shape: what lies outside the shape must be left clear for what is
// behind to show, also where the compositor shows the whole window (Wayland) and not only
// what its mask lets through (X11).
struct NoObjects {
    explicit NoObjects(ui::Form&) {}
};

ui::FormDesign shapedDesign(bool shaped) {
    ui::FormDesign d;
    d.clientWidth = 3600; // 240 x 152 pixels
    d.clientHeight = 2280;
    d.back = ui::RGB(0, 0, 0);
    d.frame = ui::Frame::None;
    d.shaped = shaped;
    return d;
}

class ShapedForm : public ui::FormOf<NoObjects> {
public:
    ShapedForm(ui::Runtime& rt, bool shaped) : FormOf(rt, shapedDesign(shaped)) {}

protected:
    void onActivate() override { window()->setRoundRectRegion(4, 4, 236, 148, 25, 25); }
};

TEST(FormWindow, AShapedWindowLeavesAllOutsideItsShapeClear) {
    ui::QtWindowSystem windows;
    FakeWorld world(&windows);
    windows.setRuntime(world.runtime);
    ShapedForm plain(world.runtime, false);
    plain.show();
    // Plain screens stay opaque: no blending for the compositor, no clearing before a paint.
    EXPECT_FALSE(static_cast<ui::QtFormWindow*>(plain.window())
                     ->widget()
                     ->windowHandle()
                     ->requestedFormat()
                     .hasAlpha());

    ShapedForm form(world.runtime, true);
    form.show();
    QWidget* window = static_cast<ui::QtFormWindow*>(form.window())->widget();
    EXPECT_TRUE(window->windowHandle()->requestedFormat().hasAlpha());
    const QRegion shape = window->mask();
    ASSERT_FALSE(shape.isEmpty());
    // All the window is painted, the mask ignored, as a compositor that shows the whole
    // buffer would see it.
    constexpr QRgb kUntouched = 0x00000000;
    QImage shown(window->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(kUntouched);
    window->render(&shown, QPoint(), QRegion(), QWidget::IgnoreMask);
    int paintedOutside = 0, clearInside = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool inside = shape.contains(QPoint(x, y));
            paintedOutside += !inside && shown.pixel(x, y) != kUntouched;
            clearInside += inside && shown.pixel(x, y) != 0xff000000;
        }
    EXPECT_EQ(paintedOutside, 0);
    EXPECT_EQ(clearInside, 0);
}

} // namespace
