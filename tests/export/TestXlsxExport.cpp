/*
 * Tests the XLSX writer by writing a book to a temporary file and reading its sheet back through
 * sheetCells. Each row is compared with the expected header and cells. The rows cover the
 * template's conversions, an appended count column, truncation of over-long text, and the change
 * from shared strings to inline strings past xlsxSharedStringRows. A separate test checks that a
 * book over xlsxQuestionLimit rows is refused before any row is written, and that no file is left.
 */
#include "ExportedFiles.h"
#include "GbkPrinting.h"
#include "StoreRows.h"

#include "export/QuestionBook.h"
#include "export/XlsxExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <string>
#include <vector>

using namespace lunvexa;

using Counts = std::vector<long long>;
using Table = std::vector<QStringList>;
Q_DECLARE_METATYPE(Counts)
Q_DECLARE_METATYPE(Table)

class TestXlsxExport final : public QObject
{
    Q_OBJECT

private slots:
    void writesTheTemplate_data();
    void writesTheTemplate();
    void refusesMoreRowsThanASheetHolds();
};

namespace {

const QStringList header
    = {QStringLiteral("题干"), QStringLiteral("题型"), QStringLiteral("选项A"), QStringLiteral("选项B"),
        QStringLiteral("选项C"), QStringLiteral("选项D"), QStringLiteral("选项E"), QStringLiteral("答案")};

QStringList cells(std::initializer_list<const char16_t*> texts)
{
    QStringList list;
    for (const char16_t* text : texts)
        list += QString::fromUtf16(text);
    return list;
}

} // namespace

void TestXlsxExport::writesTheTemplate_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Counts>("timesWrong");
    QTest::addColumn<Table>("table"); // without the header
    QTest::addColumn<bool>("sharedStrings");

    const Rows rows = {
        {"1", "灭火的基本方法", "冷却     隔离     窒息", "隔离"},
        {"2", "下列说法,\"正确\"的是", "甲     乙,丙     丁", "丁|甲"},
        {"3", "安全第一", "错误     正确", "正确"},
        {"4", "第一行\n第二行", "甲     乙", "丙"},
    };
    const Table table = {
        cells({u"灭火的基本方法", u"单选题", u"冷却", u"隔离", u"窒息", u"", u"", u"B"}),
        cells({u"下列说法,\"正确\"的是", u"多选题", u"甲", u"乙,丙", u"丁", u"", u"", u"AC"}),
        cells({u"安全第一", u"判断题", u"错误", u"正确", u"", u"", u"", u"正确"}),
        cells({u"第一行\n第二行", u"单选题", u"甲", u"乙", u"", u"", u"", u"丙"}),
    };
    QTest::newRow("no times wrong") << rows << Counts {} << table << true;

    Table counted = table;
    // Appends the counts 0, 5, 10 and 15 as a last column, expected back as the texts "0" to "15".
    for (size_t i = 0; i < counted.size(); ++i)
        counted[i] += QString::number(i * 5);
    QTest::newRow("times wrong, a number column") << rows << Counts {0, 5, 10, 15} << counted << true;

    // Twice the cell limit plus 20 characters; the expected cell is cut to exactly
    // xlsxCellCharacters.
    const std::string longText(2 * (xlsxCellCharacters + 10), 'x');
    QTest::newRow("a text longer than a cell holds is cut")
        << Rows {{"1", longText, "甲     乙", "甲"}} << Counts {}
        << Table {{QString(xlsxCellCharacters, u'x'), QStringLiteral("单选题"), QStringLiteral("甲"),
               QStringLiteral("乙"), {}, {}, {}, QStringLiteral("A")}}
        << true;

    // Up to the bound the strings are shared, past it they stand in the cells; the rows are the same.
    for (const size_t count : {xlsxSharedStringRows, xlsxSharedStringRows + 1}) {
        Rows many;
        Table manyCells;
        for (size_t i = 0; i < count; ++i) {
            const std::string number = std::to_string(i);
            many.push_back({number, "题目" + number, "甲     乙     丙", "乙|丙"});
            manyCells.push_back({QStringLiteral("题目") + QString::fromStdString(number), QStringLiteral("多选题"),
                QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), {}, {}, QStringLiteral("BC")});
        }
        // sharedStrings is expected only for the count at the bound, not for the count one past
        // it.
        QTest::addRow("%zu rows", count) << many << Counts {} << manyCells << (count <= xlsxSharedStringRows);
    }
}

void TestXlsxExport::writesTheTemplate()
{
    QFETCH(Rows, rows);
    QFETCH(Counts, timesWrong);
    QFETCH(Table, table);
    QFETCH(bool, sharedStrings);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    const QuestionBook book {QStringLiteral("题库"), QDate(2026, 12, 12), RowStore(rows), timesWrong};
    QCOMPARE(writeXlsx(book, path, {}), ExportResult::written);

    const SheetCells sheet = sheetCells(path);
    QCOMPARE(sheet.sharedStrings, sharedStrings);
    QStringList expectedHeader = header;
    if (!timesWrong.empty())
        expectedHeader += QStringLiteral("答错次数");
    Table expected = {expectedHeader};
    expected.insert(expected.end(), table.begin(), table.end());
    Table read = sheet.rows;
    for (QStringList& row : read) {
        // Pads each read row to the header's width, so missing trailing cells compare equal to the
        // expected empty ones.
        while (row.size() < expectedHeader.size())
            row += QString();
    }
    // Sizes are compared first, then row by row, so a mismatch names the first differing row.
    QCOMPARE(read.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        QCOMPARE(read[i], expected[i]);
}

// The rows of a bank of empty lines: the store costs a few bytes a row. The book that fills the
// sheet passes the check and is cancelled before its first row; one row more fails before any.
void TestXlsxExport::refusesMoreRowsThanASheetHolds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    std::string lines;
    // Each CRLF becomes one empty row of the imported bank, giving exactly xlsxQuestionLimit rows.
    for (size_t i = 0; i < xlsxQuestionLimit; ++i)
        lines += "\r\n";
    QuestionBook book {QStringLiteral("题库"), QDate(2026, 12, 12), RowStore(importedBank(lines)), {}};
    // Cancel is set before the call, so a book at the limit passes the size check and ends as
    // cancelled rather than failed.
    const std::atomic<bool> cancel = true;
    QCOMPARE(writeXlsx(book, path, {{}, &cancel}), ExportResult::cancelled);

    // One row over the limit.
    book.rows.append(RowStore(Rows {{"1", "题目", "甲     乙", "甲"}}));
    long long rowsWritten = 0;
    QCOMPARE(writeXlsx(book, path, {[&rowsWritten](long long done, long long) { rowsWritten = done; }}),
        ExportResult::failed);
    // No progress was reported and no file exists, so the refusal came before any writing.
    QCOMPARE(rowsWritten, 0);
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestXlsxExport)
#include "TestXlsxExport.moc"
