/*
 * Turns a workbook package into tab-separated text. xlsxText finds the workbook and its shared
 * strings through the package relationships, lists the sheets and sizes the progress meter. It
 * then loads the shared strings, which type-s cells index, and streams each sheet through a
 * SheetReader that appends to one output string. A bad index, an out-of-range row or column, or
 * text beyond the bound ends the read by throwing DocumentFailure.
 */
#include "XlsxText.h"

#include "DocumentFailure.h"
#include "PackageRelationships.h"
#include "ProgressMeter.h"
#include "XmlWalk.h"
#include "ZipPackage.h"

#include <QIODevice>

namespace lunvexa {

namespace {

using Vocabulary = XmlWalk::Vocabulary;

// The largest sheet a spreadsheet program makes: rows 1 to 1,048,576, columns A to XFD.
constexpr int maxRows = 1 << 20;
constexpr int maxColumns = 1 << 14;

// The sheet parts in the workbook's order.
QStringList sheetParts(ZipPackage& package, const QString& workbook)
{
    const auto relationships = readRelationships(package, workbook);
    QStringList parts;
    package.readPart(workbook, [&](QIODevice& device) {
        XmlWalk walk(device);
        walk.enterRoot(Vocabulary::sheet, u"workbook");
        walk.forEachChild([&] {
            // Returning false walks into sheets, so each sheet reaches this handler in file order.
            // Its r:id, read by local name, picks the relationship target, and a sheet that
            // matches none is left out.
            if (walk.is(Vocabulary::sheet, u"sheets"))
                return false;
            if (walk.is(Vocabulary::sheet, u"sheet")) {
                const QStringView id = walk.attribute(u"id");
                for (const PackageRelationship& relationship : relationships) {
                    if (relationship.id == id)
                        parts.append(relationship.target);
                }
            }
            walk.skip();
            return true;
        });
    });
    return parts;
}

// The text of a string item, its rich text runs joined, without its phonetic guide.
QString stringItem(XmlWalk& walk)
{
    QString text;
    // Returning false walks into a run, so its t reaches the first branch; the phonetic guide rPh
    // and the run formatting are skipped.
    walk.forEachChild([&] {
        if (walk.is(Vocabulary::sheet, u"t"))
            text += walk.text();
        else if (walk.is(Vocabulary::sheet, u"r"))
            return false;
        else
            walk.skip();
        return true;
    });
    return text;
}

QStringList sharedStrings(ZipPackage& package, const QString& part, ProgressMeter& meter)
{
    QStringList strings;
    // Without this part the table is empty, so any type-s cell fails its index check.
    if (!package.contains(part))
        return strings;
    package.readPart(part, [&](QIODevice& device) {
        XmlWalk walk(device, &meter);
        walk.enterRoot(Vocabulary::sheet, u"sst");
        walk.forEachChild([&] {
            if (walk.is(Vocabulary::sheet, u"si"))
                strings.append(stringItem(walk));
            else
                walk.skip();
            return true;
        });
    });
    return strings;
}

// "C7" is column 2 (from 0), the letters before the row number; -1 for no letters.
int columnOf(QStringView reference)
{
    int column = 0;
    qsizetype letters = 0;
    // Letters count in bijective base 26: "AA" is 27, so column 26; "XFD" is 16,384, so column
    // 16,383. Checking after each letter throws before the value can grow any further.
    for (; letters < reference.size() && reference[letters].isUpper() && reference[letters].unicode() < 0x80;
         ++letters) {
        column = column * 26 + (reference[letters].unicode() - u'A' + 1);
        if (column > maxColumns)
            throw DocumentFailure(DocumentFault::damaged);
    }
    return letters == 0 ? -1 : column - 1;
}

QString cellShown(QString text)
{
    // CRLF is replaced first so it becomes one space, not two; afterwards no character is left
    // that could break the tab and line layout.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return text;
}

// Appends one sheet's rows to the shared output; m_length counts only this sheet's additions
// against the bound it was given.
class SheetReader final
{
    Q_DISABLE_COPY_MOVE(SheetReader)

public:
    SheetReader(XmlWalk& walk, const QStringList& strings, QString& text, qint64 maxTextLength)
        : m_walk(walk)
        , m_strings(strings)
        , m_text(text)
        , m_maxTextLength(maxTextLength)
    {
    }

    void rows()
    {
        m_walk.forEachChild([&] {
            if (m_walk.is(Vocabulary::sheet, u"sheetData"))
                return false;
            if (m_walk.is(Vocabulary::sheet, u"row"))
                row();
            else
                m_walk.skip();
            return true;
        });
    }

private:
    void row()
    {
        const int number = m_walk.intAttribute(u"r", m_lastRow + 1);
        if (number > maxRows)
            throw DocumentFailure(DocumentFault::damaged);
        // Rows the file skips are empty lines; a row out of order simply comes next.
        for (int skipped = m_lastRow + 1; skipped < number; ++skipped)
            add(QStringLiteral("\n"));
        // A row numbered at or before the last one goes right after it: after row 7, r="2" becomes
        // row 8. After row 3, r="7" first writes empty lines for rows 4 to 6.
        m_lastRow = std::max(number, m_lastRow + 1);
        QStringList cells;
        m_walk.forEachChild([&] {
            if (m_walk.is(Vocabulary::sheet, u"c"))
                cell(cells);
            else
                m_walk.skip();
            return true;
        });
        // Cells that are empty at the end of the row are dropped, whether they are skipped places
        // or empty values.
        while (!cells.isEmpty() && cells.constLast().isEmpty())
            cells.removeLast();
        // The cells were counted as they came.
        m_text += cells.join(u'\t');
        m_text += u'\n';
    }

    void cell(QStringList& cells)
    {
        const int referenced = columnOf(m_walk.attribute(u"r"));
        // Without a reference, the cell takes the place after those already collected.
        const int column = referenced < 0 ? static_cast<int>(cells.size()) : referenced;
        if (column >= maxColumns)
            throw DocumentFailure(DocumentFault::damaged);
        const QString type = m_walk.attribute(u"t").toString();
        QString value;
        m_walk.forEachChild([&] {
            if (m_walk.is(Vocabulary::sheet, u"v"))
                value = m_walk.text();
            else if (m_walk.is(Vocabulary::sheet, u"is"))
                value = stringItem(m_walk);
            else
                m_walk.skip();
            return true;
        });
        // Shared string indexes must be integers inside the table. A boolean's 1 shows TRUE and
        // anything else FALSE; other types keep their text as written.
        if (type == u"s") {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || index >= m_strings.size())
                throw DocumentFailure(DocumentFault::damaged);
            value = m_strings[index];
        } else if (type == u"b") {
            value = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        }
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = cellShown(std::move(value));
        // Each cell counts its text plus one for the tab or line feed that follows it.
        m_length += cells[column].size() + 1;
        checkLength();
    }

    void add(const QString& piece)
    {
        m_text += piece;
        m_length += piece.size();
        checkLength();
    }

    void checkLength() const
    {
        if (m_length > m_maxTextLength)
            throw DocumentFailure(DocumentFault::tooLarge);
    }

    XmlWalk& m_walk;
    const QStringList& m_strings;
    QString& m_text;
    const qint64 m_maxTextLength;
    qint64 m_length = 0;
    // Starts at zero, so a first row numbered 1 writes no empty line.
    int m_lastRow = 0;
};

} // namespace

QString xlsxText(ZipPackage& package, ProgressMeter& meter, qint64 maxTextLength)
{
    const QString workbook = relationshipTarget(
        readRelationships(package, QString()), u"officeDocument", QStringLiteral("xl/workbook.xml"));
    const QString stringsPart = relationshipTarget(
        readRelationships(package, workbook), u"sharedStrings", QStringLiteral("xl/sharedStrings.xml"));
    const QStringList sheets = sheetParts(package, workbook);

    // Progress is counted in part bytes; done is the base to which each sheet's walk adds its read
    // position, so the meter runs on across parts.
    qint64 total = package.contains(stringsPart) ? package.partSize(stringsPart) : 0;
    for (const QString& sheet : sheets)
        total += package.partSize(sheet);
    meter.setTotal(total);
    const QStringList strings = sharedStrings(package, stringsPart, meter);

    QString text;
    qint64 done = package.contains(stringsPart) ? package.partSize(stringsPart) : 0;
    for (const QString& sheet : sheets) {
        // Added after the last row's line feed, this leaves one empty line between sheets.
        if (!text.isEmpty())
            text += u'\n';
        package.readPart(sheet, [&](QIODevice& device) {
            XmlWalk walk(device, &meter, done);
            walk.enterRoot(Vocabulary::sheet, u"worksheet");
            // Each sheet gets whatever the bound leaves after the text so far.
            SheetReader(walk, strings, text, maxTextLength - text.size()).rows();
        });
        done += package.partSize(sheet);
    }
    // Line feeds at the end, from empty last rows and row endings, are removed.
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace lunvexa
