// The game's message box: titled "Drommel", OK only, and each line of the text kept whole.
// The input box: title, prompt, the default text selected, OK and "Отмена".
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_display_mode.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Holds what showAndRead read off the box. wraps starts true, so a box that is never read fails
// the KeepsALongLineWhole check instead of passing it.
struct Seen {
    QString title, text;
    bool wraps = true;
    int lines = 0, buttons = 0;
    int width = 0;
};

// Shows the box and, once it is up, reads it and presses its OK button.
Seen showAndRead(const std::string& text) {
    Seen seen;
    // messageBox blocks in the box's own event loop. This zero-delay timer therefore runs only
    // once the box is up, and it must press OK or messageBox never returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>();
        auto* buttons = box->findChild<QDialogButtonBox*>();
        ASSERT_NE(label, nullptr);
        ASSERT_NE(buttons, nullptr);
        seen.title = box->windowTitle();
        seen.text = label->text();
        seen.wraps = label->wordWrap();
        // The width of the label's preferred size, compared at 1x and 2x by
        // TakesTheScaleOfTheWindows.
        seen.width = label->sizeHint().width();
        // Integer division of the label's preferred height by one line's height. With two 17-pixel
        // lines plus a little margin, 36 / 17 gives 2.
        seen.lines = label->sizeHint().height() / label->fontMetrics().height();
        seen.buttons = buttons->buttons().size();
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    ui::QtDialogs().messageBox(text);
    return seen;
}

TEST(MessageBox, KeepsALongLineWhole) {
    const std::string text = "Тестовую версию MultiPlayer'а можно скачать на "
                             "http://drommel.net/downl/DMPlay.rar";
    const Seen seen = showAndRead(text);
    EXPECT_EQ(seen.title, "Drommel");
    EXPECT_EQ(seen.text.toStdString(), text);
    EXPECT_FALSE(seen.wraps);
    EXPECT_EQ(seen.lines, 1);
    EXPECT_EQ(seen.buttons, 1);
}

// Over windows drawn at 2x the box is drawn at 2x too: its text twice as large.
TEST(MessageBox, TakesTheScaleOfTheWindows) {
    // DisplayMode::current() is shared by every test in the program. The choice and screen size
    // set here are put back to Desktop and none before the checks, so a failing check cannot leave
    // them changed for later tests.
    ui::DisplayMode& mode = ui::DisplayMode::current();
    // A 2560x1600 screen leaves room for the game at 2x, 1588x1150, so the Two choice below is not
    // reduced to 1x.
    mode.setScreenSize(ui::PixelSize{2560, 1600});
    const std::string text = "Настройки не сохранены";
    const int one = showAndRead(text).width;
    mode.setChoice(ui::ScaleChoice::Two);
    const int two = showAndRead(text).width;
    mode.setChoice(ui::ScaleChoice::Desktop);
    mode.setScreenSize(std::nullopt);
    // Font metrics round per glyph, so the 2x width may miss exactly twice the 1x width by a few
    // pixels.
    EXPECT_GE(two, 2 * one - 4);
    EXPECT_LE(two, 2 * one + 4);
}

// The "\r\n" pair becomes a single "\n", giving exactly two lines and no empty line between them.
TEST(MessageBox, BreaksOnlyWhereTheTextDoes) {
    const Seen seen = showAndRead("У вас установлен крупный шрифт!\r\n"
                                  "Для работы игры установите обычный шрифт.");
    EXPECT_EQ(seen.text.toStdString(), "У вас установлен крупный шрифт!\n"
                                       "Для работы игры установите обычный шрифт.");
    EXPECT_EQ(seen.lines, 2);
}

// One way of answering the input box. act runs inside the open box, and result is what inputBox
// must return afterwards.
struct InputCase {
    const char* name;
    std::function<void(QDialog&, QLineEdit&)> act;
    std::string result;
};

TEST(InputBox, AsksWithTitlePromptAndTheDefaultSelected) {
    const InputCase cases[] = {
        {"OK on the default", [](QDialog&, QLineEdit&) {}, "Ой! Я сюда случайно попал..."},
        {"typing replaces the selected default",
         [](QDialog&, QLineEdit& line) { QTest::keyClicks(&line, "p1load100raygn"); },
         "p1load100raygn"},
        {"Enter confirms",
         [](QDialog&, QLineEdit& line) {
             QTest::keyClicks(&line, "abc");
             QTest::keyClick(&line, Qt::Key_Return);
         },
         "abc"},
        {"Отмена gives empty text",
         [](QDialog& box, QLineEdit& line) {
             QTest::keyClicks(&line, "abc");
             for (auto* b : box.findChildren<QPushButton*>())
                 if (b->text() == "Отмена")
                     b->click();
         },
         ""},
        {"Esc gives empty text",
         [](QDialog&, QLineEdit& line) { QTest::keyClick(&line, Qt::Key_Escape); }, ""},
        {"closing the window gives empty text", [](QDialog& box, QLineEdit&) { box.close(); }, ""},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString title, prompt, text, selected;
        QStringList buttonTexts;
        bool done = false;
        // As in showAndRead: the timer fires inside the blocking inputBox call and must close the
        // box, here through act or the OK press below.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            auto* line = box->findChild<QLineEdit*>();
            auto* label = box->findChild<QLabel*>();
            ASSERT_TRUE(line && label);
            title = box->windowTitle();
            prompt = label->text();
            text = line->text();
            selected = line->selectedText();
            for (auto* b : box->findChildren<QPushButton*>())
                buttonTexts << b->text();
            c.act(*box, *line);
            if (box->isVisible()) // the case did not close it: confirm with OK
                for (auto* b : box->findChildren<QPushButton*>())
                    if (b->text() == "OK")
                        b->click();
            // Lets ASSERT_TRUE(done) catch the case where the box never became the active modal
            // widget and this code never ran.
            done = true;
        });
        // Arguments go prompt, title, default text, as the checks on label, window title and line
        // text show.
        const std::string result =
            ui::QtDialogs().inputBox("Ага! Читер!", "Читы", "Ой! Я сюда случайно попал...");
        ASSERT_TRUE(done);
        EXPECT_EQ(title, "Читы");
        EXPECT_EQ(prompt, "Ага! Читер!");
        EXPECT_EQ(text, "Ой! Я сюда случайно попал...");
        // The whole default is selected, which is why the typing case's keys replace it instead of
        // adding to it.
        EXPECT_EQ(selected, text);
        // Button order depends on the platform's style, so the texts are sorted before comparing.
        buttonTexts.sort();
        EXPECT_EQ(buttonTexts, (QStringList{"OK", "Отмена"}));
        EXPECT_EQ(result, c.result);
    }
}

TEST(MessageBox, ALoneCarriageReturnBreaksTheLineToo) {
    // A lone "\r", with no "\n" after it, ends a line just as "\r\n" does.
    const Seen seen = showAndRead("Критическая ошибка 13:\rнет файлов KAV!");
    EXPECT_EQ(seen.text.toStdString(), "Критическая ошибка 13:\nнет файлов KAV!");
    EXPECT_EQ(seen.lines, 2);
}

} // namespace
