#pragma once
// What the help viewer is given of a help document's markup. The help is plain formatted text;
// laying out markup costs time that grows with its structure, not its size: each element nested
// in another costs as deep as it lies, each table nested in a cell costs two or three times the
// table around it, and cells, spans and pictures cost each. So the markup is rewritten with every
// structure bounded, and a help file of any content up to its size bound opens at once.
#include <QString>

namespace ui {

struct MarkupBounds {
    int elements = 3000;  // elements in the document
    int deepest = 24;     // elements open inside one another
    int deepestTable = 2; // tables inside one another; a deeper one is flattened into its cell
    int cells = 1000;     // table cells in the document, each counted for every column and row
                          // it spans and every time its table is laid out
    int widestSpan = 16;  // rows or columns one cell spans
    int pictures = 64;    // pictures in the document
};

// The markup rewritten element by element: every element within the bounds closed explicitly
// where it ends, anything beyond them left out (a flattened table keeps its text, its cells and
// rows apart by a space or a line break), comments and declarations dropped, a '<' that opens
// no tag written as text. A document within the bounds looks as it did.
QString boundMarkup(const QString& html, const MarkupBounds& bounds = {});

// Gives every run of more than `longest` letters outside the tags a place where a line may
// break: laying out one long word takes time that grows with the square of its length.
QString breakLongWords(const QString& html, int longest = 200);

// Both, as the help viewer shows a document.
QString helpMarkup(const QString& html);

} // namespace ui
