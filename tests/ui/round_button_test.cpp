/*
 * Tests a round button widget against the model it shows, driving it with synthetic mouse events
 * and checking its look, its mask, its drawn pixels and the handlers it calls. The fixture builds
 * a fresh model and widget inside one host widget, and each event is delivered synchronously, so a
 * check can follow the event directly. The drawn look is found by grabbing the widget and matching
 * its middle pixel against each look's centre colour. Table-driven tests delete the previous
 * widget before making the next one, because making a new one replaces the model the old widget
 * refers to.
 */
#include "ui/headless/fakes.h"
#include "ui/model/error_policy.h"
#include "ui/qt/caption_art.h"
#include "ui/qt/round_button_widget.h"
#include "ui/system/fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Look = ui::RoundButtonWidget::Look;

// Gives the colour as QColor::name() spells it, "#rrggbb", so a failure message shows the pixel
// that was actually read.
std::string name(QColor c) {
    return c.name().toStdString();
}

const char* name(Look look) {
    switch (look) {
    case Look::Normal:
        return "Normal";
    case Look::Hover:
        return "Hover";
    case Look::Pressed:
        return "Pressed";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

// Each look: its innermost and outermost ring colours, the gap from the picture's edge to the
// outer ring (a share of the size) and the number of rings.
struct Rings {
    // The margin is a share of the grabbed image's width; for example, 20.0 / 1190 of 600 px puts
    // the outer ring about 10 px in from the edge.
    QColor centre, edge;
    double margin;
    int count;
};
Rings rings(Look look) {
    switch (look) {
    case Look::Normal:
        return {QColor(69, 201, 4), QColor(41, 109, 8), 20.0 / 1190, 27};
    case Look::Hover:
        return {QColor(255, 243, 164), QColor(71, 67, 15), 20.0 / 1020, 12};
    case Look::Pressed:
        return {QColor(62, 251, 250), QColor(4, 187, 187), 20.0 / 1190, 12};
    }
    return {};
}

// Compares red, green and blue separately within the tolerance and ignores alpha, so two colours
// two steps apart in every channel still match.
bool near(QColor a, QColor b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class RoundButtonTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite.
    static void SetUpTestSuite() { ui::installFontSubstitutes(); }

    // The default rectangle becomes a 105 by 41 px widget at 40, 40, at 15 twips a pixel.
    // Assigning to model destroys the previous model, which is why callers delete the old widget
    // first.
    ui::RoundButtonWidget& make(std::int32_t pressed = 0, ui::TwipRect rect = {600, 600, 1575, 615},
                                std::string caption = {}) {
        model = std::make_unique<ui::RoundButton>(controls, "cmdTest", rect, caption, pressed);
        model->onClick = [this] { ++clicks; };
        model->onEggClick = [this] { ++eggs; };
        // Parented to host, so the host deletes any widget that is still alive when the fixture
        // ends. The QPointer turns null once the widget is deleted, and deleting a null pointer
        // does nothing, so the first iteration of a loop can delete it safely.
        widget = new ui::RoundButtonWidget(*model, keys, &host);
        host.resize(800, 600);
        host.show();
        return *widget;
    }

    QPoint centre() const { return widget->rect().center(); }
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        // The global position comes from the widget's own mapping, so code that reads either
        // coordinate sees a consistent point.
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    void hover() { send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, centre()); }
    void leave() {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }
    void press(Qt::MouseButton b) { send(QEvent::MouseButtonPress, b, b, centre()); }
    void release(Qt::MouseButton b, QPoint at) {
        // No buttons are held after a release, which matches what a real release reports.
        send(QEvent::MouseButtonRelease, b, Qt::NoButton, at);
    }
    void release(Qt::MouseButton b) { release(b, centre()); }
    void click() {
        press(Qt::LeftButton);
        release(Qt::LeftButton);
    }
    // The look drawn at the middle: the one whose centre colour is nearest.
    Look drawnLook() {
        const QImage image = widget->grab().toImage();
        const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
        // Sums the absolute differences of the three channels. Because Normal starts as the best
        // and only a strictly smaller distance replaces it, a tie keeps the earlier look.
        auto distance = [&c](Look look) {
            const QColor r = rings(look).centre;
            return std::abs(c.red() - r.red()) + std::abs(c.green() - r.green()) +
                   std::abs(c.blue() - r.blue());
        };
        Look best = Look::Normal;
        for (Look look : {Look::Hover, Look::Pressed})
            if (distance(look) < distance(best))
                best = look;
        return best;
    }

    ui::Controls controls;
    FakeKeys keys;
    // Members are destroyed in reverse order, so host and the widget inside it go before the
    // model.
    std::unique_ptr<ui::RoundButton> model; // outlives the host and the widget in it
    QWidget host;
    QPointer<ui::RoundButtonWidget> widget;
    int clicks = 0;
    int eggs = 0;
};

TEST_F(RoundButtonTest, EachLookIsDrawnInItsColours) {
    const struct {
        Look look;
        std::function<void()> drive;
    } cases[] = {
        {Look::Normal, [] {}},
        {Look::Hover, [this] { hover(); }},
        {Look::Pressed, [this] { press(Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name(c.look));
        delete widget;
        // At 15 twips a pixel, 9000 by 4500 twips gives a 600 by 300 px image.
        make(0, {0, 0, 9000, 4500}); // large enough for whole pixels of each ring
        c.drive();
        EXPECT_EQ(c.look, widget->look());
        const QImage image = widget->grab().toImage();
        const Rings want = rings(c.look);
        auto at = [&](double x) { return image.pixelColor(int(x), image.height() / 2); };
        // The middle pixel lies in the innermost ring.
        EXPECT_TRUE(near(at(image.width() / 2), want.centre)) << name(at(image.width() / 2));

        // Along the middle line: grey, then the outer ring, then the next one.
        const double outer = want.margin * image.width();
        // For Normal: outer = 600 × 20/1190 ≈ 10.1 and ringWidth = (300 − 10.1) / 27 ≈ 10.7. The
        // probes then land at x 9 (grey), x 12 and x 19 (edge colour), and x 22, which is already
        // the next ring.
        const double ringWidth = (image.width() / 2 - outer) / want.count;
        // The grey outside the rings is compared exactly, with no tolerance.
        EXPECT_EQ(QColor(192, 192, 192), at(outer - 1));
        EXPECT_TRUE(near(at(outer + 2), want.edge)) << name(at(outer + 2));
        EXPECT_TRUE(near(at(outer + ringWidth - 1), want.edge)) << name(at(outer + ringWidth - 1));
        EXPECT_FALSE(near(at(outer + ringWidth + 2), want.edge));
        // The corners lie outside the rings and show the control's grey.
        EXPECT_EQ(QColor(192, 192, 192), image.pixelColor(1, 1));
    }
}

TEST_F(RoundButtonTest, PlainButtonCyclesThroughItsLooks) {
    make();
    EXPECT_EQ(Look::Normal, widget->look());
    hover();
    EXPECT_EQ(Look::Hover, widget->look());
    press(Qt::LeftButton);
    EXPECT_EQ(Look::Pressed, widget->look());
    // Moving with the button held does not bring the hover look back.
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, centre());
    EXPECT_EQ(Look::Pressed, widget->look());
    release(Qt::LeftButton);
    // A release over the button goes back to Normal, not to Hover, even though the pointer has not
    // moved away.
    EXPECT_EQ(Look::Normal, widget->look());
    leave();
    EXPECT_EQ(Look::Normal, widget->look());
    EXPECT_EQ(Look::Normal, drawnLook());
}

TEST_F(RoundButtonTest, LatchedLookHoldsThroughHoverAndClick) {
    // A pressed value of 1 latches the Pressed look: hovering, leaving and clicking leave it in
    // place, while the click is still counted.
    make(1);
    EXPECT_EQ(Look::Pressed, widget->look());
    hover();
    EXPECT_EQ(Look::Pressed, widget->look());
    leave();
    EXPECT_EQ(Look::Pressed, widget->look());

    click();
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(Look::Pressed, widget->look());
    EXPECT_EQ(Look::Pressed, drawnLook());

    hover();
    click();
    EXPECT_EQ(Look::Pressed, drawnLook());
    leave();
    EXPECT_EQ(Look::Pressed, widget->look());
}

// Every repaint applies the latch, also to a button under the pointer or held down: the
// toggles and tabs of the options screen show their setting all the time.
TEST_F(RoundButtonTest, RepaintOfAHoveredOrHeldButtonShowsItsLatch) {
    // A latch of 1 always draws Pressed and a latch of 2 always draws Normal, whatever the pointer
    // does; only a plain button (0) draws the look its interaction gives.
    const struct {
        const char* what;
        std::int32_t latch;
        std::function<void()> drive;
        Look drawn;
    } cases[] = {
        {"pressed latch, hovered", 1, [this] { hover(); }, Look::Pressed},
        {"pressed latch, held", 1, [this] { press(Qt::LeftButton); }, Look::Pressed},
        {"normal latch, hovered", 2, [this] { hover(); }, Look::Normal},
        {"normal latch, held", 2, [this] { press(Qt::LeftButton); }, Look::Normal},
        {"plain, hovered", 0, [this] { hover(); }, Look::Hover},
        {"plain, held", 0, [this] { press(Qt::LeftButton); }, Look::Pressed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        delete widget;
        make(c.latch);
        c.drive();
        EXPECT_EQ(c.drawn, drawnLook());
        EXPECT_EQ(c.drawn, drawnLook()); // and the paint asked for no other look
    }
}

TEST_F(RoundButtonTest, SettingPressedAppliesLookAndShape) {
    const QRegion custom(0, 0, 10, 10);
    // Per the table, setting 0 keeps both the current look and the custom mask. Any other value
    // puts the ellipse mask back; 1 gives Pressed, 2 and −3 give Normal, and 5 keeps whatever look
    // was showing.
    const struct {
        std::int32_t initial;
        bool hovered;
        std::int32_t state;
        Look look;
        bool reshaped;
    } cases[] = {
        {0, true, 0, Look::Hover, false},   {1, false, 0, Look::Pressed, false},
        {0, true, 1, Look::Pressed, true},  {1, true, 2, Look::Normal, true},
        {2, false, 1, Look::Pressed, true}, {0, true, 5, Look::Hover, true},
        {1, false, 5, Look::Pressed, true}, {0, false, -3, Look::Normal, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.initial) + " -> " + std::to_string(c.state));
        delete widget;
        make(c.initial);
        // The ellipse is saved before a custom mask is set, so a reshape can be recognised by the
        // mask becoming this ellipse again.
        const QRegion ellipse = widget->mask();
        widget->setMask(custom);
        if (c.hovered)
            hover();
        model->setPressed(c.state);
        EXPECT_EQ(c.look, widget->look());
        EXPECT_EQ(c.reshaped ? ellipse : custom, widget->mask());
    }
}

TEST_F(RoundButtonTest, OddPressedValueLatchesPressedAfterHover) {
    make();
    model->setPressed(5);
    EXPECT_EQ(Look::Normal, widget->look());
    hover();
    leave();
    EXPECT_EQ(Look::Pressed, widget->look());
    EXPECT_EQ(Look::Pressed, drawnLook());
}

TEST_F(RoundButtonTest, PlacesItselfAndShapesToEllipse) {
    const struct {
        ui::TwipRect rect;
        QRect geometry;
        QRect box;
    } cases[] = {
        {{600, 600, 1575, 615}, {40, 40, 105, 41}, {QPoint(1, 1), QPoint(104, 40)}},
        {{337.5, 352.5, 1215, 495}, {22, 24, 81, 33}, {QPoint(1, 1), QPoint(80, 32)}},
        {{0, 0, 1695, 735}, {0, 0, 113, 49}, {QPoint(1, 1), QPoint(112, 48)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect.width);
        delete widget;
        make(0, c.rect);
        EXPECT_EQ(c.geometry, widget->geometry());
        const QRegion mask = widget->mask();
        EXPECT_EQ(c.box, mask.boundingRect());
        // An ellipse, not its box: the corners of the box are cut away.
        EXPECT_TRUE(mask.contains(c.box.center()));
        EXPECT_FALSE(mask.contains(c.box.topLeft()));
        EXPECT_FALSE(mask.contains(c.box.bottomRight()));
    }
}

TEST_F(RoundButtonTest, EggClickNeedsShiftCtrlAndAlt) {
    // Key codes 16, 17 and 18: none held, each pair, then all three. Only the set of three raises
    // the egg handler.
    const std::vector<std::set<int>> held = {{}, {16, 17}, {16, 18}, {17, 18}, {16, 17, 18}};
    for (const auto& keysDown : held) {
        SCOPED_TRACE(keysDown.size());
        delete widget;
        make();
        eggs = 0;
        keys.down = keysDown;
        press(Qt::RightButton);
        // Raised at the press, before any release.
        EXPECT_EQ(keysDown.size() == 3 ? 1 : 0, eggs);
        // A right press never shows the Pressed look, and its release is not a click.
        EXPECT_EQ(Look::Normal, widget->look());
        release(Qt::RightButton);
        EXPECT_EQ(keysDown.size() == 3 ? 1 : 0, eggs);
        EXPECT_EQ(0, clicks);
    }
}

TEST_F(RoundButtonTest, KeyPressedSinceLastQueryCountsForEggClick) {
    make();
    // 16 and 17 are tapped and 18 is held; the egg still fires, so a key pressed since the last
    // query counts as down.
    keys.tap(16);
    keys.tap(17);
    keys.press(18);
    press(Qt::RightButton);
    EXPECT_EQ(1, eggs);
}

TEST_F(RoundButtonTest, EveryPressUsesUpTheKeysPressedSinceTheLastQuery) {
    for (Qt::MouseButton first : {Qt::LeftButton, Qt::MiddleButton}) {
        SCOPED_TRACE(first == Qt::LeftButton ? "left" : "middle");
        delete widget;
        make();
        eggs = 0;
        keys.tap(16), keys.tap(17), keys.tap(18); // tapped and let go again
        // A left or middle press also queries the keys, which uses up the earlier taps, so the
        // right press that follows sees none of them.
        press(first);
        release(first);
        press(Qt::RightButton);
        EXPECT_EQ(0, eggs);
        keys.down = {16, 17, 18}; // held now
        press(Qt::RightButton);
        EXPECT_EQ(1, eggs);
        keys.down.clear();
    }
}

TEST_F(RoundButtonTest, OtherButtonsDoNothing) {
    make();
    keys.down = {16, 17, 18};
    // A middle press raises nothing even with all three keys held.
    press(Qt::MiddleButton);
    release(Qt::MiddleButton);
    EXPECT_EQ(0, eggs);
    EXPECT_EQ(0, clicks);
    EXPECT_EQ(Look::Normal, widget->look());
}

TEST_F(RoundButtonTest, ClickRaisesOnceOnlyWhenReleasedOnTheButton) {
    make();
    click();
    EXPECT_EQ(1, clicks);
    // The corner of the widget is outside the ellipse.
    press(Qt::LeftButton);
    // Point 0, 0 lies outside the ellipse, so releasing there cancels the click and ends the
    // Pressed look.
    release(Qt::LeftButton, QPoint(0, 0));
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(Look::Normal, widget->look());
    // A release without a press here is not a click.
    release(Qt::LeftButton);
    EXPECT_EQ(1, clicks);
}

TEST_F(RoundButtonTest, HandlerMayDestroyTheWidget) {
    make();
    // The handler deletes the widget while it is still inside its own event handling. The QPointer
    // going null and the model's view being cleared show that nothing of the widget was used
    // afterwards.
    model->onClick = [this] { delete widget; };
    click();
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(nullptr, model->view());

    make();
    keys.down = {16, 17, 18};
    model->onEggClick = [this] { delete widget; };
    press(Qt::RightButton);
    EXPECT_TRUE(widget.isNull());
}

TEST_F(RoundButtonTest, DetachedWidgetIgnoresEventsAndNeverTouchesTheModel) {
    make(1);
    hover();
    // After detaching, the model is destroyed while the widget lives on. Events, a repaint and the
    // final delete must all work without it, and the look stays what it was.
    widget->detach();
    model.reset(); // the form that owned it was unloaded
    leave();
    click();
    keys.down = {16, 17, 18};
    press(Qt::RightButton);
    EXPECT_EQ(Look::Pressed, widget->look());
    EXPECT_EQ(0, clicks + eggs);
    widget->grab();
    delete widget;
}

TEST_F(RoundButtonTest, AttachesToItsModelForItsLifetime) {
    make();
    EXPECT_EQ(widget.data(), model->view());
    delete widget;
    EXPECT_EQ(nullptr, model->view());
}

TEST_F(RoundButtonTest, HandlerErrorsGoToTheErrorPolicy) {
    std::vector<std::string> reported;
    // The reporter collects messages into the local vector.
    ui::setErrorReporter([&](const std::string& what) { reported.push_back(what); });
    make();
    model->onClick = [] { throw std::runtime_error("нет файла"); };
    click();
    // Cleared before the assertions, so an early return from a failing ASSERT does not leave the
    // reporter pointing at a vector that is about to go out of scope.
    ui::setErrorReporter(nullptr);
    ASSERT_EQ(1u, reported.size());
    EXPECT_EQ("нет файла", reported[0]);
}

// Dark pixels of the caption within the widget, as a bounding box.
QRect captionInk(const QImage& image) {
    // Uses qGray, which weights red, green and blue 11:16:5. The darkest ring colour, Normal's
    // edge, gives about 69, so only caption ink falls below 40. The result is an empty QRect when
    // no pixel does.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 40)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST_F(RoundButtonTest, CaptionIsCentredAndFollowsTheModel) {
    make(0, {600, 600, 1575, 615}, "Старт");
    const QImage before = widget->grab().toImage();
    const QRect ink = captionInk(before);
    ASSERT_FALSE(ink.isEmpty());
    // Adding 0.5 turns a pixel index into the pixel's centre; the 105 by 41 widget's centre is at
    // 52.5, 20.5.
    EXPECT_NEAR(widget->width() / 2.0, ink.center().x() + 0.5, 2.0);
    EXPECT_NEAR(widget->height() / 2.0, ink.center().y() + 0.5, 3.0);
    // Within the band: 16 px from the sides, 17 px high around the middle.
    EXPECT_GE(ink.left(), 16);
    // For the 105 px width, the right edge of the ink may reach no further than x 88.
    EXPECT_LE(ink.right(), widget->width() - 17);
    EXPECT_GE(ink.top(), 12);
    EXPECT_LE(ink.bottom(), 12 + 17);

    model->setCaption("Выход из игры");
    const QImage after = widget->grab().toImage();
    EXPECT_NE(before, after);
    // The longer caption gives wider ink, and changing the caption leaves the look alone.
    EXPECT_GT(captionInk(after).width(), ink.width());
    EXPECT_EQ(Look::Normal, widget->look());

    model->setCaption("");
    // An empty caption leaves no pixel darker than the threshold.
    EXPECT_TRUE(captionInk(widget->grab().toImage()).isEmpty());
}

TEST_F(RoundButtonTest, CaptionFontHasCyrillic) {
    // The font captions are drawn with live, and into the sheet of captions drawn ahead.
    const QFont font = ui::captionFont();
    EXPECT_TRUE(font.bold());
    // Bold at 8.25 points, and it must resolve to one of the two families after the substitutes
    // installed for the suite. Every listed Cyrillic letter, upper and lower case, must be in the
    // font.
    EXPECT_DOUBLE_EQ(8.25, font.pointSizeF());
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(family == "DejaVu Sans" || family == "Liberation Sans") << family.toStdString();
    const QFontMetrics metrics(font);
    for (QChar ch : QStringLiteral("АБВЖЩЫЭЮЯабвжщыэюяЁё"))
        EXPECT_TRUE(metrics.inFont(ch)) << int(ch.unicode());
}

} // namespace
