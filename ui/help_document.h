#pragma once
// The help document as the help viewer shows it. Only a regular file is read, and only its head:
// a document of any size (or /dev/zero, or a named pipe) opens at once, and a word of a thousand
// letters does not keep the viewer's layout busy for seconds.
#include <QString>
#include <QTextBrowser>

#include <cstddef>
#include <string>

namespace ui {

// The game's help is a few kilobytes; this is far more than any help needs.
inline constexpr std::size_t kMaxHelpBytes = 128u << 10;

// The document at `path` as HTML: its first kMaxHelpBytes, under a line saying the rest was
// left out when it is longer, or a page saying it is missing or cannot be read.
QString helpDocumentHtml(const std::string& path);

// Gives every run of more than `longest` letters outside the tags a place where a line may
// break: laying out one long word takes time that grows with the square of its length.
QString breakLongWords(const QString& html, int longest = 200);

// A text browser that reads the help document and whatever it refers to (pictures, linked
// pages) with the same care: regular files only, each of bounded size.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace ui
