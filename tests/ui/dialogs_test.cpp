// The game's message box: titled "Drommel", OK only, and each line of the text kept whole.
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Seen {
    QString title, text;
    bool wraps = true;
    int lines = 0, buttons = 0;
    int width = 0;
};

// Shows the box and, once it is up, reads it and presses its OK button.
Seen showAndRead(const std::string& text) {
    Seen seen;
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
        seen.width = label->sizeHint().width();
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

TEST(MessageBox, BreaksOnlyWhereTheTextDoes) {
    const Seen seen = showAndRead("У вас установлен крупный шрифт!\r\n"
                                  "Для работы игры установите обычный шрифт.");
    EXPECT_EQ(seen.text.toStdString(), "У вас установлен крупный шрифт!\n"
                                       "Для работы игры установите обычный шрифт.");
    EXPECT_EQ(seen.lines, 2);
}

TEST(MessageBox, ALoneCarriageReturnBreaksTheLineToo) {
    const Seen seen = showAndRead("Критическая ошибка 13:\rнет файлов KAV!");
    EXPECT_EQ(seen.text.toStdString(), "Критическая ошибка 13:\nнет файлов KAV!");
    EXPECT_EQ(seen.lines, 2);
}

} // namespace
