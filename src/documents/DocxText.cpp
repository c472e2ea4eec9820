/*
 * Turns a .docx package into lines of text. docxText finds the main part through the package
 * relationships, then reads the styles and numbering parts first so that list labels can be
 * computed. It then streams the main part through an XmlWalk that reports to the meter. A single
 * WordBody walks paragraphs, tables, rows, cells and text boxes by calling blocks recursively, and
 * hands each finished line to a LineSink. The top-level sink joins those lines with newlines,
 * while nested sinks collect cell and text-box lines. The numbering counters persist across the
 * whole body, so labels advance in document order.
 */
#include "DocxText.h"

#include "DocumentFailure.h"
#include "PackageRelationships.h"
#include "ProgressMeter.h"
#include "WordNumbering.h"
#include "WordStyles.h"
#include "XmlWalk.h"
#include "ZipPackage.h"

#include <QIODevice>

#include <array>
#include <functional>

namespace lunvexa {

namespace {

using Vocabulary = XmlWalk::Vocabulary;
using LineSink = std::function<void(const QString& line)>;

// One symbol-font character: the font name, its code's low byte and the Unicode character it is
// shown as.
struct SymbolCharacter
{
    QStringView font;
    char16_t code;
    char16_t character;
};

// The ticks, crosses and boxes of the symbol fonts that answers and options are marked with.
constexpr std::array<SymbolCharacter, 12> symbolCharacters {{{u"Symbol", 0xB4, u'×'}, {u"Symbol", 0xD6, u'√'},
    {u"Wingdings", 0xFC, u'√'}, {u"Wingdings", 0xFB, u'×'}, {u"Wingdings", 0xA8, u'□'}, {u"Wingdings", 0xFE, u'☑'},
    {u"Wingdings", 0xFD, u'☒'}, {u"Wingdings 2", 0x50, u'√'}, {u"Wingdings 2", 0x4F, u'×'},
    {u"Wingdings 2", 0xA3, u'□'}, {u"Wingdings 2", 0x52, u'☑'}, {u"Wingdings 2", 0x54, u'☒'}}};

// Yields the table's character, or an empty string when no entry matches.
QString symbolText(QStringView font, QStringView code)
{
    bool ok = false;
    // Symbol characters are given as F0xx in the private-use area or as xx.
    const int value = code.toInt(&ok, 16) & 0xFF;
    for (const SymbolCharacter& symbol : symbolCharacters) {
        if (ok && symbol.code == value && font.compare(symbol.font, Qt::CaseInsensitive) == 0)
            return QString(QChar(symbol.character));
    }
    return {};
}

// A row's cell as one piece of the row's line.
QString cellText(const QStringList& lines)
{
    // Tabs and breaks become spaces so that a cell cannot split the row's tab-separated line or
    // break it into two lines.
    QString text = lines.join(u' ');
    text.replace(u'\t', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// The blocks of a document body, a table cell or a text box: paragraphs and tables, also inside
// content controls and the like.
class WordBody final
{
    // The class holds references and a running length, so a copy would count text separately.
    Q_DISABLE_COPY_MOVE(WordBody)

public:
    WordBody(XmlWalk& walk, WordNumbering& numbering, const WordStyles& styles, qint64 maxTextLength)
        : m_walk(walk)
        , m_numbering(numbering)
        , m_styles(styles)
        , m_maxTextLength(maxTextLength)
    {
    }

    // Paragraphs and tables are read, and Fallback and section properties are skipped whole; for
    // any other child the callback returns false.
    void blocks(const LineSink& sink)
    {
        m_walk.forEachChild([&] {
            if (m_walk.is(Vocabulary::word, u"p"))
                paragraph(sink);
            else if (m_walk.is(Vocabulary::word, u"tbl"))
                table(sink);
            else if (m_walk.is(Vocabulary::compatibility, u"Fallback") || m_walk.is(Vocabulary::word, u"sectPr"))
                m_walk.skip();
            else
                return false;
            return true;
        });
    }

private:
    void paragraph(const LineSink& sink)
    {
        QString text;
        QStringList boxLines;
        ListReference list;
        QString style;
        // Every piece counts toward one length for the whole body, nested cells and boxes
        // included. With a bound of 10 and 8 so far, a 3-unit piece makes 11 and throws before it
        // is appended.
        const auto add = [&](const QString& piece) {
            m_length += piece.size();
            if (m_length > m_maxTextLength)
                throw DocumentFailure(DocumentFault::tooLarge);
            text += piece;
        };
        m_walk.forEachChild([&] {
            if (m_walk.is(Vocabulary::word, u"t")) {
                add(m_walk.text());
                return true;
            }
            if (m_walk.is(Vocabulary::word, u"pPr")) {
                properties(list, style);
                return true;
            }
            // Text-box lines are kept apart and sent after the paragraph's own line, never mixed
            // into it.
            if (m_walk.is(Vocabulary::word, u"txbxContent")) {
                blocks([&](const QString& line) { boxLines.append(line); });
                return true;
            }
            if (m_walk.is(Vocabulary::word, u"tab") || m_walk.is(Vocabulary::word, u"ptab"))
                add(QStringLiteral("\t"));
            else if (m_walk.is(Vocabulary::word, u"br") || m_walk.is(Vocabulary::word, u"cr"))
                add(QStringLiteral("\n"));
            else if (m_walk.is(Vocabulary::word, u"noBreakHyphen"))
                add(QStringLiteral("-"));
            else if (m_walk.is(Vocabulary::word, u"sym"))
                add(symbolText(m_walk.attribute(u"font"), m_walk.attribute(u"char")));
            else if (!isHidden())
                return false;
            m_walk.skip();
            return true;
        });
        // The paragraph's own numPr is laid over the list of its style. A label is produced only
        // when a numId results, with level 0 when none is given.
        const ListReference shown = list.over(m_styles.listOf(style));
        // nextLabel advances the list's counter, so it must run once per paragraph and in document
        // order.
        const QString label = shown.numId ? m_numbering.nextLabel(*shown.numId, shown.level.value_or(0)) : QString();
        // Every paragraph sends a line, even an empty one, so empty paragraphs keep their place as
        // empty lines.
        sink(label + text);
        for (const QString& line : std::as_const(boxLines))
            sink(line);
    }

    // What Word does not show of a paragraph: run properties, deleted text, text moved away
    // from here (it shows where it was moved to), field codes, and the second copy of content
    // that comes in two forms.
    bool isHidden() const
    {
        return m_walk.is(Vocabulary::word, u"rPr") || m_walk.is(Vocabulary::word, u"delText")
            || m_walk.is(Vocabulary::word, u"moveFrom") || m_walk.is(Vocabulary::word, u"instrText")
            || m_walk.is(Vocabulary::compatibility, u"Fallback");
    }

    void properties(ListReference& list, QString& style)
    {
        m_walk.forEachChild([&] {
            if (m_walk.is(Vocabulary::word, u"numPr")) {
                // ListReference::read takes in the whole numPr element, so no skip follows it.
                list = ListReference::read(m_walk);
                return true;
            }
            if (m_walk.is(Vocabulary::word, u"pStyle"))
                style = m_walk.attribute(u"val").toString();
            m_walk.skip();
            return true;
        });
    }

    // Only rows become output; table properties and the grid are skipped.
    void table(const LineSink& sink)
    {
        m_walk.forEachChild([&] {
            if (m_walk.is(Vocabulary::word, u"tr"))
                row(sink);
            else if (m_walk.is(Vocabulary::word, u"tblPr") || m_walk.is(Vocabulary::word, u"tblGrid"))
                m_walk.skip();
            else
                return false;
            return true;
        });
    }

    // Each cell's blocks are collected into a list of lines through a nested sink that shares this
    // body's numbering and length.
    void row(const LineSink& sink)
    {
        std::vector<QStringList> cells;
        m_walk.forEachChild([&] {
            if (m_walk.is(Vocabulary::word, u"tc")) {
                QStringList lines;
                blocks([&](const QString& line) { lines.append(line); });
                cells.push_back(std::move(lines));
            } else if (m_walk.is(Vocabulary::word, u"trPr") || m_walk.is(Vocabulary::word, u"tblPrEx")) {
                m_walk.skip();
            } else {
                return false;
            }
            return true;
        });
        // A single-cell row passes its lines through unchanged instead of joining them.
        if (cells.size() == 1) {
            for (const QString& line : std::as_const(cells.front()))
                sink(line);
            return;
        }
        QStringList texts;
        for (const QStringList& lines : cells)
            texts.append(cellText(lines));
        // Trailing empty cells are dropped, so the cells "a", "", "b", "", "" give "a\t\tb". A row
        // without cells sends an empty line.
        while (!texts.isEmpty() && texts.constLast().isEmpty())
            texts.removeLast();
        sink(texts.join(u'\t'));
    }

    XmlWalk& m_walk;
    WordNumbering& m_numbering;
    const WordStyles& m_styles;
    const qint64 m_maxTextLength;
    // The running total of UTF-16 units added, checked against m_maxTextLength on every piece.
    qint64 m_length = 0;
};

// Reads an optional part of the document whole, such as its styles or its numbering.
void readOptionalPart(
    ZipPackage& package, const QString& part, QStringView root, const std::function<void(XmlWalk&)>& read)
{
    // A missing optional part is passed over, leaving the styles or numbering empty.
    if (!package.contains(part))
        return;
    package.readPart(part, [&](QIODevice& device) {
        XmlWalk walk(device);
        walk.enterRoot(Vocabulary::word, root);
        read(walk);
    });
}

} // namespace

QString docxText(ZipPackage& package, ProgressMeter& meter, qint64 maxTextLength)
{
    // The root relationships name the main part; when none names it, word/document.xml is used.
    const QString document = relationshipTarget(
        readRelationships(package, QString()), u"officeDocument", QStringLiteral("word/document.xml"));
    const auto relationships = readRelationships(package, document);

    WordStyles styles;
    readOptionalPart(package, relationshipTarget(relationships, u"styles", QStringLiteral("word/styles.xml")),
        u"styles", [&](XmlWalk& walk) { styles.read(walk); });
    WordNumbering numbering;
    readOptionalPart(package, relationshipTarget(relationships, u"numbering", QStringLiteral("word/numbering.xml")),
        u"numbering", [&](XmlWalk& walk) { numbering.read(walk); });
    // The style lists can only be handed to the numbering after both parts have been read, because
    // each needs the other's data.
    const QHash<QString, int> styleLists = styles.numberingStyleLists();
    for (auto list = styleLists.cbegin(); list != styleLists.cend(); ++list)
        numbering.setStyleList(list.key(), list.value());

    QString text;
    // The meter's total is the main part's size, so progress follows the walk through that part
    // alone.
    meter.setTotal(package.partSize(document));
    package.readPart(document, [&](QIODevice& device) {
        XmlWalk walk(device, &meter);
        walk.enterRoot(Vocabulary::word, u"document");
        WordBody body(walk, numbering, styles, maxTextLength);
        body.blocks([&](const QString& line) {
            text += line;
            text += u'\n';
        });
    });
    // The newline after the last line is removed; with no lines, text is empty and chop does
    // nothing.
    text.chop(1);
    return text;
}

} // namespace lunvexa
