#include "ui/files/help_markup.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

bool isLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isNameChar(QChar c) {
    const char16_t u = c.unicode();
    return isLetter(c) || (u >= '0' && u <= '9') || u == '-' || u == '_' || u == ':';
}

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The elements the viewer never lets hold anything.
bool isEmptyElement(const QString& name) {
    return name == u"br" || name == u"hr" || name == u"img" || name == u"meta";
}

bool isTablePart(const QString& name) {
    static const QString parts[] = {"table", "tr",    "td",      "th",       "thead",
                                    "tbody", "tfoot", "caption", "colgroup", "col"};
    return std::find(std::begin(parts), std::end(parts), name) != std::end(parts);
}

struct Tag {
    QString name; // in lower case; empty for a tag cut off by the end of the text
    QString attributes;
    bool closing = false;
    bool selfClosed = false;
    int span = 1; // columns times rows, for a cell
};

// An attribute value inside double quotes, so that the viewer reads the tag as it is read here.
QString quoted(QString value) {
    value.replace(u'"', QStringLiteral("&quot;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    return u'"' + value + u'"';
}

class Rewriter {
public:
    Rewriter(const QString& in, const MarkupBounds& bounds)
        : in_(in), bounds_(bounds), elementsLeft_(bounds.elements), cellsLeft_(bounds.cells),
          picturesLeft_(bounds.pictures) {
        out_.reserve(in.size() + in.size() / 8 + 16);
    }

    QString run() {
        while (at_ < in_.size()) {
            const QChar c = in_[at_];
            if (c != u'<') {
                out_ += c;
                ++at_;
            } else if (!skipMarkupDeclaration()) {
                Tag tag;
                if (!readTag(tag)) {
                    out_ += QStringLiteral("&lt;"); // a '<' that opens no tag is text
                    ++at_;
                } else if (tag.name.isEmpty()) {
                    // cut off by the end of the text
                } else if (tag.closing) {
                    endTag(tag.name);
                } else {
                    startTag(tag);
                }
            }
        }
        closeDownTo(0);
        return out_;
    }

private:
    // Comments, <!DOCTYPE ...> and <?...?> show nothing: they are left out.
    bool skipMarkupDeclaration() {
        if (in_.mid(at_, 4) == u"<!--") {
            const qsizetype end = in_.indexOf(QStringLiteral("-->"), at_ + 4);
            at_ = end < 0 ? in_.size() : end + 3;
            return true;
        }
        if (at_ + 1 < in_.size() && (in_[at_ + 1] == u'!' || in_[at_ + 1] == u'?')) {
            const qsizetype end = in_.indexOf(u'>', at_ + 2);
            at_ = end < 0 ? in_.size() : end + 1;
            return true;
        }
        return false;
    }

    // At a '<': reads the tag and moves past it; false when the '<' starts no tag.
    bool readTag(Tag& tag) {
        const qsizetype n = in_.size();
        qsizetype j = at_ + 1;
        if (j < n && in_[j] == u'/') {
            tag.closing = true;
            ++j;
        }
        if (j >= n || !isLetter(in_[j]))
            return false;
        const qsizetype nameStart = j;
        while (j < n && isNameChar(in_[j]))
            ++j;
        const QString name = in_.mid(nameStart, j - nameStart).toLower();
        int columns = 1, rows = 1;
        for (;;) {
            while (j < n && isSpace(in_[j]))
                ++j;
            if (j >= n) {
                at_ = n;
                return true; // no end: the tag is left out
            }
            if (in_[j] == u'>') {
                ++j;
                break;
            }
            if (in_[j] == u'/') {
                ++j;
                if (j < n && in_[j] == u'>') {
                    tag.selfClosed = true;
                    ++j;
                    break;
                }
                continue;
            }
            const qsizetype attrStart = j;
            while (j < n && !isSpace(in_[j]) && in_[j] != u'>' && in_[j] != u'/' && in_[j] != u'=')
                ++j;
            if (j == attrStart)
                ++j; // a stray '='
            const QString attr = in_.mid(attrStart, j - attrStart).toLower();
            while (j < n && isSpace(in_[j]))
                ++j;
            bool hasValue = false;
            QString value;
            if (j < n && in_[j] == u'=') {
                hasValue = true;
                ++j;
                while (j < n && isSpace(in_[j]))
                    ++j;
                if (j < n && (in_[j] == u'"' || in_[j] == u'\'')) {
                    const QChar quote = in_[j++];
                    const qsizetype valueStart = j;
                    while (j < n && in_[j] != quote)
                        ++j;
                    value = in_.mid(valueStart, j - valueStart);
                    if (j < n)
                        ++j;
                } else {
                    const qsizetype valueStart = j;
                    while (j < n && !isSpace(in_[j]) && in_[j] != u'>')
                        ++j;
                    value = in_.mid(valueStart, j - valueStart);
                }
            }
            if (tag.closing || attr.isEmpty() || !std::all_of(attr.begin(), attr.end(), isNameChar))
                continue;
            if (attr == u"colspan" || attr == u"rowspan") {
                // Read as the viewer reads a number; a wider span is narrowed to the bound.
                bool ok = false;
                const int wanted = value.trimmed().toInt(&ok);
                const int span = std::clamp(ok ? wanted : 1, 1, bounds_.widestSpan);
                (attr == u"colspan" ? columns : rows) = span;
                value = QString::number(span);
            }
            tag.attributes += u' ' + attr;
            if (hasValue)
                tag.attributes += u'=' + quoted(value);
        }
        at_ = j;
        tag.name = name;
        tag.span = columns * rows;
        return true;
    }

    void startTag(const Tag& tag) {
        const QString& name = tag.name;
        if (elementsLeft_ <= 0) {
            out_ += u' '; // past the bound only the text is left, its words apart
            return;
        }
        if (name == u"img" && picturesLeft_-- <= 0)
            return;
        if (isEmptyElement(name)) {
            --elementsLeft_;
            out_ += u'<' + name + tag.attributes + u'>';
            return;
        }
        if (flattened_ > 0 && isTablePart(name)) {
            if (name == u"table")
                ++flattened_;
            apart(name);
            return;
        }
        // The viewer makes a table of its own for a row or cell outside any: one more to count.
        if (isTablePart(name) && name != u"table" && tablesOpen() == 0) {
            apart(name);
            return;
        }
        endLeftOpen(name);
        if (name == u"table" && (tablesOpen() >= bounds_.deepestTable || cellsLeft_ <= 0)) {
            ++flattened_;
            apart(name);
            return;
        }
        if (name == u"table" || name == u"td" || name == u"th") {
            // A table is laid out two or three times over for the table around it: a cell
            // counts for as many cells as it is laid out, and a new table for one such cell.
            int times = 1;
            for (int t = tablesOpen(); t > 1; --t)
                times *= 3;
            const int cost = name == u"table" ? 3 * times : tag.span * times;
            if (cost > cellsLeft_) {
                apart(name);
                return;
            }
            cellsLeft_ -= cost;
        }
        if (int(open_.size()) >= bounds_.deepest) {
            ++beyond_;
            return;
        }
        --elementsLeft_;
        open_.push_back(name);
        out_ += u'<' + name + tag.attributes + u'>';
        if (tag.selfClosed)
            endTag(name);
    }

    void endTag(const QString& name) {
        if (flattened_ > 0 && isTablePart(name)) {
            if (name == u"table")
                --flattened_;
            return;
        }
        if (beyond_ > 0) {
            --beyond_;
            return;
        }
        for (std::size_t i = open_.size(); i-- > 0;)
            if (open_[i] == name) {
                closeDownTo(i);
                return;
            }
    }

    // A cell or row left out keeps its text apart from its neighbours'.
    void apart(const QString& name) {
        if (name == u"tr" && elementsLeft_-- > 0)
            out_ += QStringLiteral("<br>");
        else
            out_ += u' ';
    }

    // The ends a start tag implies, as a paragraph, item or cell left open ends at the next one.
    void endLeftOpen(const QString& name) {
        if (name == u"td" || name == u"th") {
            closeAbove({u"tr"}, {u"table"});
        } else if (name == u"tr") {
            closeAbove({u"table", u"thead", u"tbody", u"tfoot"}, {});
        } else if (name == u"thead" || name == u"tbody" || name == u"tfoot") {
            closeAbove({u"table"}, {});
        } else if (!open_.empty()) {
            const QString& top = open_.back();
            const bool term = (name == u"dt" || name == u"dd") && (top == u"dt" || top == u"dd");
            if (term || (top == name && (name == u"p" || name == u"li" || name == u"option")))
                closeDownTo(open_.size() - 1);
        }
    }

    // Closes what lies above the nearest open element of `keep`, unless one of `stop` comes first.
    void closeAbove(std::initializer_list<QStringView> keep,
                    std::initializer_list<QStringView> stop) {
        for (std::size_t i = open_.size(); i-- > 0;) {
            const QString& e = open_[i];
            if (std::find(keep.begin(), keep.end(), e) != keep.end()) {
                closeDownTo(i + 1);
                return;
            }
            if (std::find(stop.begin(), stop.end(), e) != stop.end())
                return;
        }
    }

    void closeDownTo(std::size_t depth) {
        while (open_.size() > depth) {
            out_ += QStringLiteral("</") + open_.back() + u'>';
            open_.pop_back();
        }
    }

    int tablesOpen() const { return int(std::count(open_.begin(), open_.end(), u"table")); }

    const QString& in_;
    const MarkupBounds& bounds_;
    QString out_;
    qsizetype at_ = 0;
    std::vector<QString> open_; // the elements open, outermost first
    int flattened_ = 0;         // tables being flattened that are open
    int beyond_ = 0;            // elements left out for their depth that are open
    int elementsLeft_;
    int cellsLeft_;
    int picturesLeft_;
};

} // namespace

QString boundMarkup(const QString& html, const MarkupBounds& bounds) {
    return Rewriter(html, bounds).run();
}

QString breakLongWords(const QString& html, int longest) {
    QString out;
    out.reserve(html.size() + html.size() / longest + 1);
    bool inTag = false;
    int run = 0;
    for (const QChar c : html) {
        if (c == u'<')
            inTag = true;
        if (inTag || c.isSpace()) {
            run = 0;
        } else if (++run > longest && !c.isLowSurrogate()) {
            out += QChar(0x200B); // zero-width space: a line may break here
            run = 1;
        }
        if (c == u'>')
            inTag = false;
        out += c;
    }
    return out;
}

QString helpMarkup(const QString& html) {
    return breakLongWords(boundMarkup(html));
}

} // namespace ui
