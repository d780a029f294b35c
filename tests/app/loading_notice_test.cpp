// The loading notice: up with a text, only its text changed by a second call, gone and empty
// after one hide.
#include "app/declare.h"
#include "app/loading_notice.h"
#include "app/main_menu.h"
#include "ui/headless/fakes.h"

#include <gtest/gtest.h>

namespace {

// No startUp here, so a test can reach the notice before any screen is shown; frmMsg is the game's
// single notice.
struct NoticeFixture : ::testing::Test {
    FakeWorld world;
    Game game{world.runtime};
    LoadingNotice& notice = game.frmMsg;
};

TEST_F(NoticeFixture, IsASmallCaptionlessBoxWithAFramedLabel) {
    const ui::FormDesign& d = notice.design();
    EXPECT_EQ(d.caption, "");
    EXPECT_EQ(d.frame, ui::Frame::Dialog);
    EXPECT_TRUE(d.onTop);
    EXPECT_EQ(d.clientWidth, 3300);
    EXPECT_EQ(d.clientHeight, 1050);
    EXPECT_EQ(notice.obj().fra.rect(), (ui::TwipRect{90, 0, 3135, 975}));
    // Left 120, Top 420 inside the frame.
    EXPECT_EQ(notice.obj().lbl.bounds(), (ui::TwipRect{210, 420, 2895, 255}));
    EXPECT_EQ(notice.obj().lbl.align(), ui::Align::Centre);
    EXPECT_EQ(notice.obj().lbl.caption(), "");
}

TEST_F(NoticeFixture, ShowsItsTextOverTheCurrentScreenAndLetsEventsRunOnce) {
    game.startUp();
    // The notice is shown over the main menu, which stays current and visible.
    game.ShowLoadingNotice("Подождите, идет загрузка...");
    EXPECT_TRUE(notice.visible());
    EXPECT_EQ(notice.obj().lbl.caption(), "Подождите, идет загрузка...");
    // Showing the notice pumps events exactly once, so it is painted before the caller starts its
    // work.
    EXPECT_EQ(world.system.eventsLet, 1);
    EXPECT_EQ(game.CurrentForm, &game.frmStart); // never current itself
    EXPECT_TRUE(game.frmStart.visible());
}

TEST_F(NoticeFixture, ASecondShowOnlyReplacesTheTextAndOneHideEndsThemAll) {
    // Two shows without a hide: the second only replaces the label, and one hide then ends the
    // notice.
    game.ShowLoadingNotice("(1/2)");
    game.ShowLoadingNotice("(2/2)");
    EXPECT_EQ(notice.obj().lbl.caption(), "(2/2)");
    EXPECT_TRUE(notice.visible());
    game.HideLoadingNotice();
    EXPECT_FALSE(notice.visible());
    EXPECT_TRUE(notice.loaded());              // hidden, never unloaded
    EXPECT_EQ(notice.obj().lbl.caption(), ""); // empty while hidden
}

TEST_F(NoticeFixture, HidingWithoutAShownNoticeIsHarmless) {
    // Two hides with nothing shown leave the notice hidden with an empty label and raise no
    // message.
    game.HideLoadingNotice();
    game.HideLoadingNotice();
    EXPECT_FALSE(notice.visible());
    EXPECT_EQ(notice.obj().lbl.caption(), "");
    EXPECT_TRUE(world.dialogs.messages.empty());
}

} // namespace
