#include "ui/qt/qt_system.h"

#include "ui/files/help_document.h"
#include "ui/files/language.h"
#include "ui/qt/qt_display_mode.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QScreen>
#include <QTime>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace ui {

double QtSystem::twipsPerPixel(double dotsPerInch) {
    return dotsPerInch > 0 ? 1440.0 / dotsPerInch : 0.0;
}

std::string QtSystem::programFolder() const {
    return dataFolder_;
}

QtSystem::QtSystem()
    : dataFolder_(locateDataFolder(QCoreApplication::applicationDirPath().toStdString())) {}

std::string QtSystem::userCannonFolder() const {
    return ui::userCannonFolder(DataEnvironment::current());
}

ScreenMetrics QtSystem::screen() const {
    ScreenMetrics m;
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return m;
    // The game's own pixels at 1x: Qt's scaling is off (ui/system/desktop_scale.h), so its
    // logical dots per inch are those of one game pixel and its size is in screen pixels (but
    // for a platform that scales by itself, as a Wayland output does).
    m.twipsPerPixelX = twipsPerPixel(s->logicalDotsPerInchX());
    m.twipsPerPixelY = twipsPerPixel(s->logicalDotsPerInchY());
    const double ratio = s->devicePixelRatio();
    m.widthTwips = std::round(s->size().width() * ratio) * m.twipsPerPixelX;
    m.heightTwips = std::round(s->size().height() * ratio) * m.twipsPerPixelY;
    return m;
}

void QtSystem::openHelp(const std::string& path) {
    // The help viewer is a window of its own that lives until the player closes it (or another
    // client destroys its window, ui/system/window_loss.h). It reads only the head of a regular
    // file, so a document of any size opens at once.
    auto* viewer = new HelpBrowser;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setOpenExternalLinks(true);
    // The help in the player's language lies beside the Russian one; without it, the Russian.
    QString file = QString::fromStdString(forLanguage(path));
    if (!QFileInfo::exists(file))
        file = QString::fromStdString(path);
    viewer->setSource(QUrl::fromLocalFile(file), QTextDocument::HtmlResource);
    viewer->setWindowTitle(QCoreApplication::translate("Drommel", "Дроммели: справка"));
    // Read at the scale of the game's windows (Qt's own scaling is off).
    if (const int s = DisplayMode::current().scale(); s > 1) {
        QFont font = viewer->font();
        font.setPointSizeF(font.pointSizeF() * s);
        viewer->setFont(font);
    }
    // Without a window manager "maximised" means nothing, so take the whole screen ourselves.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        viewer->setGeometry(s->availableGeometry());
    viewer->showMaximized();
    viewer->activateWindow();
}

void QtSystem::endNow() {
    if (const auto last = std::exchange(beforeEnd, nullptr))
        last();
    std::_Exit(0);
}

void QtSystem::doEvents() {
    QCoreApplication::processEvents();
}

std::int64_t QtSystem::clockMs() const {
    return QTime::currentTime().msecsSinceStartOfDay();
}

} // namespace ui

namespace ui {

void QtSystem::waitUntil(const std::function<bool()>& done) {
    while (!done()) {
        // exec() sleeps in the event dispatcher until an event comes; wakeWaits() ends it so
        // that the condition is looked at again.
        QEventLoop loop;
        waits_.push_back(&loop);
        loop.exec();
        waits_.erase(std::find(waits_.begin(), waits_.end(), &loop));
    }
}

void QtSystem::wakeWaits() {
    // Every running wait, not only the innermost: an outer one whose condition now holds
    // ends as soon as the inner ones have returned.
    for (QEventLoop* loop : waits_)
        loop->quit();
}

} // namespace ui
