#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace ui {

void QtDialogs::messageBox(const std::string& text) {
    // A dialog of our own: QMessageBox wraps long lines, and a line of the game's messages
    // (the download address) must stay whole.
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle("Drommel");
    // A line ends in CR LF or in a lone CR, as the game's texts have them.
    auto* label =
        new QLabel(QString::fromStdString(text).replace("\r\n", "\n").replace('\r', '\n'), &box);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(24, 18, 24, 12);
    layout->setSpacing(14);
    layout->addWidget(label);
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    box.exec();
}

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
    bool ok = false;
    const QString text = QInputDialog::getText(
        QApplication::activeWindow(), QString::fromStdString(title), QString::fromStdString(prompt),
        QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
    return ok ? text.toStdString() : std::string();
}

} // namespace ui
