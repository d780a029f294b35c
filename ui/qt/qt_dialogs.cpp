#include "ui/qt/qt_dialogs.h"

#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_display_mode.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {
namespace {

// A box over the game's windows is as large as they are: its font and margins at their scale.
int scaleBox(QDialog& box) {
    const int s = DisplayMode::current().scale();
    if (s > 1) {
        QFont font = box.font();
        font.setPointSizeF(font.pointSizeF() * s);
        box.setFont(font);
    }
    return s;
}

} // namespace

void QtDialogs::messageBox(const std::string& text) {
    // A dialog of our own: QMessageBox wraps long lines, and a line of the game's messages
    // (the download address) must stay whole.
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle("Drommel");
    const int s = scaleBox(box);
    // A line ends in CR LF or in a lone CR, as the game's texts have them.
    auto* label = new QLabel(shownText(text).replace("\r\n", "\n").replace('\r', '\n'), &box);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(24 * s, 18 * s, 24 * s, 12 * s);
    layout->setSpacing(14 * s);
    layout->addWidget(label);
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    box.exec();
}

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
    // A dialog of our own, laid out like the message box: the prompt with OK and "Отмена"
    // beside it, the line to edit below, its default text selected so typing replaces it.
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle(shownText(title));
    const int s = scaleBox(box);
    auto* label = new QLabel(shownText(prompt), &box);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* buttons = new QDialogButtonBox(Qt::Vertical, &box);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(shownText(QT_TRANSLATE_NOOP("Drommel", "Отмена")),
                       QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* line = new QLineEdit(shownText(defaultText), &box);
    line->setMinimumWidth(300 * s);
    line->selectAll();
    auto* layout = new QGridLayout(&box);
    layout->setContentsMargins(14 * s, 12 * s, 14 * s, 14 * s);
    layout->setHorizontalSpacing(18 * s);
    layout->setVerticalSpacing(12 * s);
    layout->addWidget(label, 0, 0);
    layout->addWidget(buttons, 0, 1);
    layout->addWidget(line, 1, 0, 1, 2);
    layout->setRowMinimumHeight(0, 60 * s);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    line->setFocus();
    return box.exec() == QDialog::Accepted ? line->text().toStdString() : std::string();
}

} // namespace ui
