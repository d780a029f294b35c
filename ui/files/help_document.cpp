/*
 * Turns the help file into bounded HTML for HelpBrowser: readRegularFile keeps at most
 * kMaxHelpBytes, a cut head is trimmed to whole UTF-8 characters, then helpMarkup bounds its
 * structure. A file that cannot be read becomes a short page instead. loadResource sends every
 * local resource the document refers to through the same bounded reads.
 */
#include "ui/files/help_document.h"

#include "ui/files/file_read.h"
#include "ui/model/picture.h"
#include "ui/pictures/picture_data.h"

#include <QCoreApplication>
#include <QUrl>

namespace ui {

namespace {

// A head cut in the middle of a UTF-8 sequence loses that last character, not more.
std::string wholeCharacters(std::string bytes) {
    std::size_t keep = bytes.size();
    std::size_t back = 0;
    // Steps back over up to four continuation bytes (10xxxxxx) from the end to reach the lead byte
    // of the last sequence.
    while (back < 4 && back < keep &&
           (static_cast<unsigned char>(bytes[keep - 1 - back]) & 0xC0) == 0x80)
        ++back;
    if (back < keep) {
        const auto lead = static_cast<unsigned char>(bytes[keep - 1 - back]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The lead byte's length says whether its sequence is complete: e.g. a trailing E2 82
        // (back 1, length 3) is dropped, while E2 82 AC (back 2) is kept.
        if (length > back + 1)
            keep -= back + 1;
    }
    bytes.resize(keep);
    return bytes;
}

QString notOpenedPage(const std::string& path, bool missing) {
    const QString file = QString::fromStdString(path).toHtmlEscaped();
    if (missing)
        return QCoreApplication::translate("Drommel",
                                           "<h2>Справка не найдена</h2><p>Файл %1 отсутствует.</p>")
            .arg(file);
    return QCoreApplication::translate(
               "Drommel", "<h2>Справка не открыта</h2><p>Файл %1 нельзя прочитать.</p>")
        .arg(file);
}

} // namespace

QString helpDocumentHtml(const std::string& path) {
    const FileRead file = readRegularFile(path, kMaxHelpBytes, WhenLarger::KeepHead);
    if (!file.bytes) {
        // A missing file is not reported on standard error; only the page says so.
        if (!file.missing)
            reportFileProblem(path, file.problem, "the help viewer says it cannot be read");
        return notOpenedPage(path, file.missing);
    }
    QString html =
        helpMarkup(QString::fromStdString(file.cut ? wholeCharacters(*file.bytes) : *file.bytes));
    if (file.cut) {
        reportFileProblem(path, "larger than " + std::to_string(kMaxHelpBytes) + " bytes",
                          "the help viewer shows its beginning");
        // At the top, where no tag or comment left open by the cut can swallow it.
        html.prepend(QCoreApplication::translate(
                         "Drommel", "<p style=\"color:#c00000\">Справка слишком длинная: "
                                    "показаны только её первые %1 КБ, остальное опущено.</p>")
                         .arg(kMaxHelpBytes / 1024));
    }
    return html;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Relative links resolve against the source of the current page.
    const QUrl url = source().resolved(name);
    if (!url.isLocalFile())
        return {}; // the help has nothing on the network
    const std::string path = url.toLocalFile().toStdString();
    switch (type) {
    case QTextDocument::HtmlResource:
        return helpDocumentHtml(path);
    case QTextDocument::ImageResource:
        return imageOf(Picture::fromFile(path)); // none: a missing picture
    default: {
        // Other resources are refused whole when over the bound, rather than cut.
        const FileRead file = readRegularFile(path, kMaxHelpBytes);
        if (!file.bytes)
            return {};
        return QByteArray::fromStdString(*file.bytes);
    }
    }
}

} // namespace ui
