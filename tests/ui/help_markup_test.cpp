// The help viewer's markup: structures nested, repeated or spanned far beyond any help's needs
// open at once, with their nesting bounded, and a help within the bounds looks as it did.
#include "ui/files/help_document.h"
#include "ui/files/help_markup.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

std::string repeated(const std::string& unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += unit;
    return out + "x";
}

// Tables inside one another, the document's own frame included.
int frameDepth(const QTextFrame* frame) {
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, frameDepth(child));
    return deepest + 1;
}

int deepestList(const QTextDocument& d) {
    int deepest = 0;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        if (const QTextList* list = b.textList())
            deepest = std::max(deepest, list->format().indent());
    return deepest;
}

// The help document as the viewer reads it from a file.
QString viewerMarkup(const std::string& content) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/drommel.hlp";
    std::ofstream(path, std::ios::binary) << content;
    return ui::helpDocumentHtml(path);
}

struct Hostile {
    const char* name;
    std::string content;
};

class HelpMarkupHostile : public ::testing::TestWithParam<Hostile> {};

TEST_P(HelpMarkupHostile, OpensAtOnceWithItsNestingBounded) {
    const auto start = std::chrono::steady_clock::now();
    QTextDocument document;
    document.setHtml(viewerMarkup(GetParam().content));
    // Before the layout, which would take minutes or overflow the stack on what is unbounded.
    const ui::MarkupBounds bounds;
    ASSERT_LE(frameDepth(document.rootFrame()), 1 + bounds.deepestTable);
    ASSERT_LE(deepestList(document), bounds.deepest);
    document.setTextWidth(1000);
    document.documentLayout()->documentSize();
    const auto took = std::chrono::steady_clock::now() - start;
    // Well under a second on a desktop; generous for a loaded or instrumented build.
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_TRUE(document.toPlainText().contains(u'x')) << "the text was lost";
}

// Up to the help's size bound: the worst of each kind of structure a few hundred bytes make.
INSTANTIATE_TEST_SUITE_P(
    HelpMarkup, HelpMarkupHostile,
    ::testing::Values(
        Hostile{"tables30", repeated("<table><tr><td>", 30)},
        Hostile{"tables3000", repeated("<table><tr><td>", 3000)},
        Hostile{"tablesToTheBound", repeated("<table><tr><td>", 8700)},
        Hostile{"strayCellThenTables", "<tabl$><tr><td>" + repeated("<table><tr><td>", 30)},
        Hostile{"lists", repeated("<ul><li>", 16000)},
        Hostile{"emphasis", repeated("<b><i>", 21000)}, Hostile{"cells", repeated("<td>", 32000)},
        Hostile{"spans", repeated("<table><tr><td colspan=3000>x<td rowspan=3000>", 2800)},
        Hostile{"pictures", repeated("<img>", 26000)},
        Hostile{"unknownElements", repeated("<foo>", 26000)}),
    [](const auto& info) { return std::string(info.param.name); });

// What the viewer paints of a document, 600 pixels wide.
QImage painted(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    document.setTextWidth(600);
    QImage image(600, int(document.size().height()) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    document.drawContents(&p);
    return image;
}

TEST(HelpMarkup, AHelpWithinTheBoundsLooksAsItDid) {
    QFile shipped(QString::fromUtf8(qgetenv("DROMMEL_SOURCE_DIR")) + "/assets/help/drommel.hlp");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QFile english(QString::fromUtf8(qgetenv("DROMMEL_SOURCE_DIR")) + "/assets/help/drommel_en.hlp");
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    const struct {
        const char* name;
        QString html;
    } documents[] = {
        {"the shipped help", QString::fromUtf8(shipped.readAll())},
        {"the shipped help in English", QString::fromUtf8(english.readAll())},
        {"items and paragraphs left open", "<ul><li>one<li>two</ul><p>three<p>four<dl><dt>a<dd>b"},
        {"cells and rows left open",
         "<table border=1><tr><td>a<td><b>b</b><tr><th>c<td colspan=2>d</table>e"},
        {"a table in a table",
         "<table border=1><tr><td>out<td><table border=1><tr><td>in</td></tr></table></td></tr>"
         "</table>"},
        {"a comment, entities and a picture",
         "<!-- note --><p>1 &lt; 2 &amp; 3</p><img src=\"none.png\" width=20 height=10>"},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(painted(ui::boundMarkup(d.html)), painted(d.html));
    }
}

TEST(HelpMarkup, TablesBeyondTheBoundKeepTheirTextApart) {
    const QString deep = "<table><tr><td>a<table><tr><td>b<td>c<tr><td>d</table></table>";
    QTextDocument document;
    document.setHtml(ui::boundMarkup(deep, {.deepestTable = 1}));
    EXPECT_EQ(frameDepth(document.rootFrame()), 2);
    EXPECT_EQ(document.toPlainText().simplified(), "a b c d");
}

} // namespace
