// The runtime's wait on the real Qt event loop: it sleeps until an event comes, ends when its
// form is hidden, and nested waits all end once their condition holds.
#include "ui/headless/fakes.h"
#include "ui/model/form.h"
#include "ui/qt/qt_system.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct NoObjects {
    explicit NoObjects(ui::Form&) {}
};
struct Dialog : ui::FormOf<NoObjects> {
    explicit Dialog(ui::Runtime& rt) : FormOf(rt, ui::FormDesign{}) {}
};

// A runtime whose system is the real one; no windows are needed to wait on a form.
struct RealWait : ::testing::Test {
    FakeWorld fakes;
    ui::QtSystem system;
    ui::Runtime rt{fakes.clock,    fakes.dialogs, fakes.keys, fakes.sound,
                   fakes.settings, system,        nullptr};
    bool guardFired = false;
    QTimer guard; // a broken wait ends here instead of hanging the test run

    RealWait() {
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            guardFired = true;
            rescue();
        });
        guard.start(5000);
    }
    std::function<void()> rescue;
};

TEST_F(RealWait, SleepsUntilTheFormIsHidden) {
    Dialog dialog(rt);
    dialog.show();
    rescue = [&] { dialog.unload(); };
    QTimer::singleShot(300, [&] { dialog.hide(); });
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = cpuSeconds();
    dialog.waitWhileVisible();
    const double cpu = cpuSeconds() - cpu0;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    EXPECT_FALSE(guardFired);
    EXPECT_GE(wall, 0.29);
    // Asleep, not spinning: a spinning wait burns its whole wall time, or its share of a busy
    // machine's cores, which is still far above this.
    EXPECT_LT(cpu, 0.1 * wall) << "cpu " << cpu << " s in " << wall << " s";
}

TEST_F(RealWait, NestedWaitsAllEndWhenTheFormHides) {
    Dialog dialog(rt);
    dialog.show();
    rescue = [&] { dialog.unload(); };
    std::vector<std::string> order;
    // While the outer wait runs, a second one starts on the same form (a second "...").
    QTimer::singleShot(10, [&] {
        dialog.waitWhileVisible();
        order.push_back("inner");
    });
    QTimer::singleShot(100, [&] { dialog.hide(); });
    dialog.waitWhileVisible();
    order.push_back("outer");
    EXPECT_FALSE(guardFired);
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(RealWait, UnloadingTheFormEndsTheWaitToo) {
    Dialog dialog(rt);
    dialog.show();
    rescue = [&] { system.wakeWaits(); };
    QTimer::singleShot(50, [&] { dialog.unload(); });
    dialog.waitWhileVisible();
    EXPECT_FALSE(guardFired);
    EXPECT_FALSE(dialog.visible());
}

TEST_F(RealWait, AConditionThatAlreadyHoldsDoesNotWait) {
    int looks = 0;
    system.waitUntil([&] { return ++looks > 0; });
    EXPECT_EQ(looks, 1);
}

} // namespace
