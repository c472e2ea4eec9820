// Prints the cells of a workbook's first sheet as JSON, read through QuaZip: {"sharedStrings": true
// when the workbook has a table of shared strings, "rows": [[cell texts], ...] by their row number
// from 1}. Its own process, because QuaZip carries a zip library of its own whose functions, once
// loaded, take the place of those libxlsxwriter calls: the two never share a process.

#include <quazip.h>
#include <quazipfile.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QXmlStreamReader>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

QByteArray zipEntry(QuaZip& zip, const QString& name)
{
    if (!zip.setCurrentFile(name))
        return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList sharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si")
            strings += QString();
        else if (reader.isStartElement() && reader.name() == u"t" && !strings.isEmpty())
            strings.last() += reader.readElementText();
    }
    return strings;
}

// "C12" is column 2 (from 0), row 12 (from 1).
std::pair<qsizetype, size_t> cellPlace(QStringView reference)
{
    qsizetype column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isUpper(); ++i)
        column = column * 26 + (reference[i].unicode() - u'A' + 1);
    return {column - 1, reference.mid(i).toULongLong()};
}

void setCell(std::vector<QStringList>& rows, QStringView reference, const QString& text)
{
    const auto [column, row] = cellPlace(reference);
    if (row == 0 || column < 0)
        return;
    if (rows.size() < row)
        rows.resize(row);
    QStringList& cells = rows[row - 1];
    while (cells.size() <= column)
        cells += QString();
    cells[column] = text;
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    QuaZip zip(QCoreApplication::arguments().at(1));
    if (!zip.open(QuaZip::mdUnzip))
        return 1;
    const QByteArray stringsXml = zipEntry(zip, QStringLiteral("xl/sharedStrings.xml"));
    const QStringList strings = sharedStrings(stringsXml);
    std::vector<QStringList> rows;
    QXmlStreamReader reader(zipEntry(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"c")
            continue;
        const QString reference = reader.attributes().value(QStringLiteral("r")).toString();
        const QString type = reader.attributes().value(QStringLiteral("t")).toString();
        QString text;
        while (!(reader.isEndElement() && reader.name() == u"c") && !reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && (reader.name() == u"v" || reader.name() == u"t"))
                text += reader.readElementText();
        }
        setCell(rows, reference, type == u"s" ? strings.value(text.toInt()) : text);
    }
    QJsonArray table;
    for (const QStringList& row : rows)
        table.append(QJsonArray::fromStringList(row));
    const QJsonObject sheet {{QStringLiteral("sharedStrings"), !stringsXml.isEmpty()}, {QStringLiteral("rows"), table}};
    const QByteArray json = QJsonDocument(sheet).toJson(QJsonDocument::Compact);
    return std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout)
            == static_cast<size_t>(json.size())
        ? 0
        : 1;
}
