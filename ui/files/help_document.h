#pragma once
// The help document as the help viewer shows it. Only a regular file is read, and only its head:
// a document of any size (or /dev/zero, or a named pipe) opens at once, and neither a word of a
// thousand letters nor tables nested in tables keep the viewer's layout busy for seconds
// (ui/files/help_markup.h).
#include "ui/files/help_markup.h"

#include <QString>
#include <QTextBrowser>

#include <cstddef>
#include <string>

namespace ui {

// The game's help is a few kilobytes; this is far more than any help needs.
inline constexpr std::size_t kMaxHelpBytes = 128u << 10;

// The document at `path` as HTML with its structure bounded: its first kMaxHelpBytes, under a
// line saying the rest was left out when it is longer, or a page saying it is missing or cannot
// be read.
QString helpDocumentHtml(const std::string& path);

// A text browser that reads the help document and whatever it refers to (pictures, linked
// pages) with the same care: regular files only, each of bounded size.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace ui
