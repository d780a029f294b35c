// The window manager's close (Alt+F4): on a screen it ends the game, as "Exit" does, instead of
// leaving the game running with no window; the boxes that end only through their own buttons
// or keys refuse it and stay up.
#include "app/declare.h"
#include "app/loading_notice.h"
#include "app/main_menu.h"
#include "settings/key_catcher.h"
#include "ui/headless/fakes.h"
#include "ui/qt/qt_form_window.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct CloseCase {
    const char* name;
    std::function<ui::Form&(Game&)> show; // shows the window and gives its form
    bool ends;
};

TEST(WindowManagersClose, EndsTheGameOnAScreenAndIsRefusedByTheBoxes) {
    const CloseCase cases[] = {
        {"main menu",
         [](Game& g) -> ui::Form& {
             g.startUp();
             return g.frmStart;
         },
         true},
        {"loading notice",
         [](Game& g) -> ui::Form& {
             g.ShowLoadingNotice("Подождите, идет загрузка...");
             return g.frmMsg;
         },
         false},
        {"key catcher",
         [](Game& g) -> ui::Form& {
             g.frmCatch.show();
             return g.frmCatch;
         },
         false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::QtWindowSystem windows;
        FakeWorld world(&windows);
        windows.setRuntime(world.runtime);
        Game game(world.runtime);
        ui::Form& form = c.show(game);
        QWidget* window = static_cast<ui::QtFormWindow*>(form.window())->widget();
        ASSERT_TRUE(window->isVisible());

        EXPECT_FALSE(window->close()); // the game hides its windows itself
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(world.system.ended, c.ends ? 1 : 0);
    }
}

} // namespace
