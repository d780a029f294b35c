// The list box, the one-line text box and the frame: what the game sets shows in the widget
// without raising events, and what the player selects reaches the game once.
#include "ui/files/file_list.h"
#include "ui/headless/fakes.h"
#include "ui/model/dialog_controls.h"
#include "ui/model/form.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_form_window.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

// The five controls a dialog form holds. Each is placed on the form's control list with its
// rectangle. The trailing false on folders and on path shows later as a disabled list and a hidden
// text box.
struct Objects {
    explicit Objects(ui::Form& f)
        : names(f.controls(), "names", {2160, 0, 2175, 3180}),
          folders(f.controls(), "folders", {0, 0, 2055, 2790}, false),
          name(f.controls(), "name", {0, 3240, 2535, 285}),
          path(f.controls(), "path", {1320, 2040, 255, 285}, false),
          frame(f.controls(), "frame", {90, 0, 3135, 975}) {}
    ui::ListBox names, folders;
    ui::TextField name, path;
    ui::EtchedFrame frame;
};

// Gives the test a form whose obj() returns the Objects above, built from an empty design.
struct DialogForm : ui::FormOf<Objects> {
    explicit DialogForm(ui::Runtime& rt) : FormOf(rt, ui::FormDesign{}) {}
};

// Puts the form on the real Qt window system. clicks counts the names list's onClick, so a test
// can tell a selection the game made from one the widget made.
struct Widgets : ::testing::Test {
    ui::QtWindowSystem windows;
    FakeWorld world{&windows};
    DialogForm form{world.runtime};
    int clicks = 0;
    Widgets() {
        windows.setRuntime(world.runtime);
        form.show();
        form.obj().names.onClick = [this] { ++clicks; };
    }
    // The cast holds because QtWindowSystem created the window.
    QWidget* window() { return static_cast<ui::QtFormWindow*>(form.window())->widget(); }
    // The list widgets carry no names, so a widget is matched by its geometry against the
    // control's rectangle converted with toPixels. It returns nullptr when neither rectangle
    // matches.
    QListWidget* list(const char* name) {
        for (auto* l : window()->findChildren<QListWidget*>())
            if (l->geometry() == ui::toPixels(name == std::string("names")
                                                  ? form.obj().names.rect()
                                                  : form.obj().folders.rect()))
                return l;
        return nullptr;
    }
};

// Model only, with no window system. Setting the same index twice raises onClick twice, and an
// index past the end leaves -1, the same as clear().
TEST(ListBoxModel, SettingTheIndexRaisesClickLikeThePlayer) {
    FakeWorld world;
    DialogForm form(world.runtime);
    ui::ListBox& l = form.obj().names;
    int clicks = 0;
    l.onClick = [&] { ++clicks; };
    EXPECT_EQ(l.listIndex(), -1);
    l.addItem("a");
    l.addItem("b");
    l.setListIndex(1);
    l.setListIndex(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(l.listIndex(), 1);
    l.setListIndex(7); // past the end: nothing selected
    EXPECT_EQ(l.listIndex(), -1);
    l.clear();
    EXPECT_EQ(l.listCount(), 0);
    EXPECT_EQ(l.listIndex(), -1);
}

TEST_F(Widgets, TheListShowsTheGamesEntriesAndSelection) {
    ui::ListBox& names = form.obj().names;
    for (const char* n : {"Гаубица", "Мортира", "Пушка"})
        names.addItem(n);
    names.setListIndex(2);
    QListWidget* w = list("names");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->count(), 3);
    EXPECT_EQ(w->item(1)->text().toStdString(), "Мортира");
    EXPECT_EQ(w->currentRow(), 2);
    EXPECT_EQ(clicks, 1); // the game's own selection, not echoed back by the widget
    names.clear();
    names.addItem("Новая");
    // After clear() and a new item, the widget's contents follow the model and its selection is
    // reset to -1.
    EXPECT_EQ(w->count(), 1);
    EXPECT_EQ(w->currentRow(), -1);
}

TEST_F(Widgets, ThePlayersSelectionReachesTheGameOnce) {
    ui::ListBox& names = form.obj().names;
    names.addItem("a");
    names.addItem("b");
    list("names")->setCurrentRow(1); // as a click or an arrow key does
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(names.listIndex(), 1);
}

TEST_F(Widgets, DisabledListsAndHiddenTextBoxesStayOutOfThePlayersWay) {
    EXPECT_FALSE(list("folders")->isEnabled());
    EXPECT_TRUE(list("names")->isEnabled());
    form.obj().name.setText("Гаубица");
    form.obj().path.setText("/x/a.kav");
    int shown = 0, hidden = 0;
    for (auto* e : window()->findChildren<QLineEdit*>()) {
        // Every line edit is read-only, whether shown or hidden; the player cannot type into
        // either text box.
        EXPECT_TRUE(e->isReadOnly());
        if (!e->isVisibleTo(window())) {
            ++hidden;
            continue;
        }
        ++shown;
        EXPECT_EQ(e->text().toStdString(), "Гаубица");
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(Widgets, UnloadingDetachesTheWidgetsFromTheirControls) {
    QListWidget* w = list("names");
    // Unloading must cut the widget's link to the ListBox, so the setCurrentRow below reaches no
    // onClick.
    form.unload();
    // The window is deleted later; meanwhile its widgets must not reach the gone objects.
    w->setCurrentRow(0);
    EXPECT_EQ(clicks, 0);
    // Runs the pending deferred deletion now, so the window is freed inside this test rather than
    // after the fixture is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Only regular files whose extension is "kav", in any case, are listed. "kav" has no extension,
// ".kav" is only a dot-name, and the folder and the pipe are not files. Case is ignored for
// sorting, with "A.KAV" placed before "a.kav".
TEST(FileList, CannonFilesInNameOrderRegardlessOfCase) {
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    for (const char* n : {"b.kav", "A.KAV", "c.Kav", "a.kav", "notes.txt", "kav", ".kav"})
        std::ofstream(d + "/" + n) << "x";
    QDir(dir.path()).mkdir("folder.kav");
    ::mkfifo((d + "/pipe.kav").c_str(), 0600);
    EXPECT_EQ(ui::filesWithExtension(d, "kav"),
              (std::vector<std::string>{"A.KAV", "a.kav", "b.kav", "c.Kav"}));
    // A folder that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(ui::filesWithExtension(d + "/missing", "kav").empty());
}

} // namespace
