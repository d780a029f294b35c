// The key catcher: the code of the physical key under any layout, mouse buttons on release,
// the cue only over the text, the turning hatch, and its rounded window.
#include "tests/settings/catcher_world.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct KeyCase {
    const char* key;
    quint32 scanCode; // XKB keycode of the physical key
    int usKey;        // what Qt reports under a US layout
    int ruKey;        // and under a Russian one
    std::int16_t code;
};
std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
    return os << c.key;
}

class PhysicalKey : public ::testing::TestWithParam<KeyCase> {
protected:
    CatcherWorld w;
};

TEST_P(PhysicalKey, GivesTheSameCodeUnderUsAndRussianLayouts) {
    const KeyCase& c = GetParam();
    for (int qtKey : {c.usKey, c.ruKey}) {
        SCOPED_TRACE(qtKey);
        w.game.frmCatch.KeyCod = 0;
        const std::int16_t code = w.catchWith([&] { w.key(c.scanCode, qtKey); });
        EXPECT_EQ(c.code, code);
        EXPECT_FALSE(w.game.frmCatch.visible());
    }
    // Every key press closes with the cue.
    EXPECT_EQ(w.world.sound.played.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Keys, PhysicalKey,
                         ::testing::Values(KeyCase{"F", 41, Qt::Key_F, 0x410, 70}, // А
                                           KeyCase{"W", 25, Qt::Key_W, 0x426, 87}, // Ц
                                           KeyCase{"Esc", 9, Qt::Key_Escape, Qt::Key_Escape, 27},
                                           KeyCase{"Alt", 64, Qt::Key_Alt, Qt::Key_Alt, 18},
                                           KeyCase{"Tab", 23, Qt::Key_Tab, Qt::Key_Tab, 9},
                                           KeyCase{"Ctrl", 37, Qt::Key_Control, Qt::Key_Control,
                                                   17},
                                           KeyCase{"Up", 111, Qt::Key_Up, Qt::Key_Up, 38}),
                         [](const auto& info) { return std::string(info.param.key); });

struct MouseCase {
    Qt::MouseButton button;
    QPoint at; // pixels in the catcher window
    std::int16_t code;
    bool cue;
};

// A press alone keeps the catcher open; the release closes it with the button's number. Only
// a release over the text or its shadow sounds the cue.
TEST(KeyCatcher, MouseButtonsAreTakenOnReleaseWithTheCueOnlyOverTheText) {
    const QPoint text(60, 50), frame(20, 130);
    const MouseCase cases[] = {
        {Qt::LeftButton, text, 1, true},    {Qt::RightButton, text, 2, true},
        {Qt::MiddleButton, text, 4, true},  {Qt::LeftButton, frame, 1, false},
        {Qt::RightButton, frame, 2, false}, {Qt::MiddleButton, frame, 4, false},
    };
    CatcherWorld w;
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.cue ? " on the text" : " on the frame"));
        w.world.sound.played.clear();
        bool openAfterPress = false;
        const std::int16_t code = w.catchWith([&] {
            w.mouse(QEvent::MouseButtonPress, c.button, c.at);
            openAfterPress = w.game.frmCatch.visible();
            w.mouse(QEvent::MouseButtonRelease, c.button, c.at);
        });
        EXPECT_TRUE(openAfterPress);
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.cue ? 1u : 0u, w.world.sound.played.size());
    }
}

// The hatch turns every 300 ms: horizontal, rising, vertical, falling. The first tick gives
// the style it already has, and a second capture goes on where the first one stopped.
TEST(KeyCatcher, HatchTurnsEveryThreeHundredMillisecondsAcrossCaptures) {
    CatcherWorld w;
    auto styles = [&](int ticks) {
        std::vector<int> seen{w.game.frmCatch.obj().shp.fillStyle()};
        for (int i = 0; i < ticks; ++i) {
            w.world.clock.advance(299);
            seen.push_back(w.game.frmCatch.obj().shp.fillStyle()); // not yet
            w.world.clock.advance(1);
            seen.push_back(w.game.frmCatch.obj().shp.fillStyle());
        }
        return seen;
    };
    std::vector<int> first, second;
    w.catchWith([&] {
        first = styles(3);
        w.key(9, Qt::Key_Escape);
    });
    w.world.clock.advance(3000); // closed: the timer is off
    w.catchWith([&] {
        second = styles(3);
        w.key(9, Qt::Key_Escape);
    });
    EXPECT_EQ(first, (std::vector<int>{2, 2, 2, 2, 4, 4, 3}));
    EXPECT_EQ(second, (std::vector<int>{3, 3, 5, 5, 2, 2, 4}));
    EXPECT_FALSE(w.game.frmCatch.obj().tmFll.enabled());
    EXPECT_EQ(w.game.frmCatch.FillStep, 3);
}

TEST(KeyCatcher, WindowIsCutToARoundedBoxWithoutSquareCorners) {
    CatcherWorld w;
    EXPECT_EQ(KeyCatcher::regionBox(w.game.frmCatch.obj().shp), (RegionBox{3, 3, 240, 152}));
    QRegion shape;
    w.catchWith([&] {
        shape = w.catcherWindow()->mask();
        w.key(9, Qt::Key_Escape);
    });
    EXPECT_EQ(w.catcherWindow()->size(), QSize(240, 152));
    EXPECT_EQ(shape.boundingRect(), QRect(QPoint(3, 3), QPoint(239, 151)));
    // The square corners of the box are cut away; the middles of its edges stay.
    for (QPoint corner : {QPoint(3, 3), QPoint(239, 3), QPoint(3, 151), QPoint(239, 151),
                          QPoint(8, 8), QPoint(234, 146)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint edge :
         {QPoint(120, 3), QPoint(3, 76), QPoint(239, 76), QPoint(120, 151), QPoint(14, 14)})
        EXPECT_TRUE(shape.contains(edge)) << edge.x() << "," << edge.y();
    EXPECT_FALSE(shape.contains(QPoint(2, 76)));
    EXPECT_FALSE(shape.contains(QPoint(240, 76)));
}

// Shown over the options screen, the catcher alone takes input until it has its key.
TEST(KeyCatcher, IsModalAndStaysLoadedAfterACapture) {
    CatcherWorld w;
    Qt::WindowModality modality = Qt::NonModal;
    w.catchWith([&] {
        modality = w.catcherWindow()->windowModality();
        w.key(41, Qt::Key_F);
    });
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_TRUE(w.game.frmCatch.loaded());
    EXPECT_FALSE(w.game.frmCatch.visible());
}

} // namespace
