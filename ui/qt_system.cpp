#include "ui/qt_system.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTextBrowser>
#include <QTime>
#include <QUrl>

#include <cmath>
#include <cstdlib>

namespace ui {

double QtSystem::twipsPerPixel(double dotsPerInch) {
    return dotsPerInch > 0 ? 1440.0 / dotsPerInch : 0.0;
}

std::string QtSystem::programFolder() const {
    return QCoreApplication::applicationDirPath().toStdString();
}

ScreenMetrics QtSystem::screen() const {
    ScreenMetrics m;
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return m;
    // Twips per pixel from the logical DPI that Qt reports after its high-DPI scaling.
    m.twipsPerPixelX = twipsPerPixel(s->logicalDotsPerInchX());
    m.twipsPerPixelY = twipsPerPixel(s->logicalDotsPerInchY());
    m.widthTwips = double(s->size().width()) * m.twipsPerPixelX;
    m.heightTwips = double(s->size().height()) * m.twipsPerPixelY;
    return m;
}

void QtSystem::openHelp(const std::string& path) {
    // The help viewer is a window of its own that lives until the player closes it.
    auto* viewer = new QTextBrowser;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setOpenExternalLinks(true);
    const QString file = QString::fromStdString(path);
    if (QFile::exists(file))
        viewer->setSource(QUrl::fromLocalFile(file), QTextDocument::HtmlResource);
    else
        viewer->setHtml(QStringLiteral("<h2>Справка не найдена</h2><p>Файл %1 отсутствует.</p>")
                            .arg(file.toHtmlEscaped()));
    viewer->setWindowTitle(QStringLiteral("Дроммели: справка"));
    // Without a window manager "maximised" means nothing, so take the whole screen ourselves.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        viewer->setGeometry(s->availableGeometry());
    viewer->showMaximized();
    viewer->activateWindow();
}

void QtSystem::endNow() {
    std::_Exit(0);
}

void QtSystem::doEvents() {
    QCoreApplication::processEvents();
}

std::int64_t QtSystem::clockMs() const {
    return QTime::currentTime().msecsSinceStartOfDay();
}

} // namespace ui
