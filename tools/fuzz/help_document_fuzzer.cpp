// libFuzzer target: any bytes as the help document. The markup the viewer is given must never
// crash, overflow or hang the layout; its tables stay within the bound of their nesting, and
// laying the document out takes well under a second (libFuzzer's -timeout catches a hang).
#include "ui/files/help_markup.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "help document fuzzer: %s\n", what);
        std::abort();
    }
}

// Frames inside one another: the document's own and one for each table.
int frameDepth(const QTextFrame* frame) {
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, frameDepth(child));
    return deepest + 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QGuiApplication app(*argc, *argv); // fonts, for the layout
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString html =
        ui::helpMarkup(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    QTextDocument document;
    document.setHtml(html);
    require(frameDepth(document.rootFrame()) <= 1 + ui::MarkupBounds().deepestTable,
            "tables nested deeper than the bound");
    document.setTextWidth(1000); // the viewer's width on a 1024 pixel screen, about
    document.documentLayout()->documentSize();
    return 0;
}
