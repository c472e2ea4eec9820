/*
 * Checks RowStore, which holds a table's rows either as lines of a shared ImportedBank or as rows
 * with cells of their own. The fixture text has a blank line, a line without an answer and a line
 * with a fourth field. bankRows gives the rows expected from it, numbered from their line
 * position. The tests cover reading lines, changing one cell of a line, appending from the same
 * bank or another one, selecting by index, and keeping copies unchanged.
 */
#include "GbkPrinting.h"
#include "StoreRows.h"

#include "bank/RowStore.h"

#include <QTest>

using namespace lunvexa;

using namespace std::string_literals;

Q_DECLARE_METATYPE(RowField)

namespace {

const std::string bankText = "第一题,甲     乙,甲\r\n\r\nq3,o3\r\nq4,o4,a4,more\r\n";
// The blank line becomes an all-empty row, a line with two fields gets an empty answer, and the
// fourth field is dropped.
const Rows bankRows = {{"1", "第一题", "甲     乙", "甲"}, {}, {"3", "q3", "o3", ""}, {"4", "q4", "o4", "a4"}};

bool pointsInto(std::string_view view, std::string_view text)
{
    // True when the view's bytes lie wholly inside text, which shows a cell is read from the bank
    // rather than copied out of it.
    return view.data() >= text.data() && view.data() + view.size() <= text.data() + text.size();
}

} // namespace

// The rows of a table as views: lines of an imported bank and rows of their own cells, shared
// by copies and selections, never copied text for text.
class TestRowStore final : public QObject
{
    Q_OBJECT

private slots:
    void showsTheLinesOfABank();
    void keepsRowsOfTheirOwn();
    void changesACellOfALine_data();
    void changesACellOfALine();
    void appendsLinesOfTheSameBankAsLines();
    void appendsLinesOfAnotherBankAsViewsIntoIt();
    void selectsRowsInTheGivenOrder();
    void copyStaysAsItWas();
};

void TestRowStore::showsTheLinesOfABank()
{
    const std::shared_ptr<const ImportedBank> bank = importedBank(bankText);
    const RowStore rows(bank);
    QCOMPARE(rowsOf(rows), bankRows);
    // lineAt gives the bank line a row is read from.
    QCOMPARE(rows.lineAt(2), std::optional<size_t>(2));
    QVERIFY(pointsInto(rows.view(0).question, bank->text()));
}

void TestRowStore::keepsRowsOfTheirOwn()
{
    const RowStore rows(bankRows);
    QCOMPARE(rowsOf(rows), bankRows);
    QCOMPARE(rows.lineAt(0), std::nullopt);
    // A store built from rows of its own has no bank.
    QCOMPARE(rows.bank(), nullptr);
}

void TestRowStore::changesACellOfALine_data()
{
    QTest::addColumn<RowField>("field");
    QTest::addColumn<QuestionRow>("changed");

    QTest::newRow("number") << RowField::number << QuestionRow {"x", "q3", "o3", ""};
    QTest::newRow("question") << RowField::question << QuestionRow {"3", "x", "o3", ""};
    QTest::newRow("options") << RowField::options << QuestionRow {"3", "q3", "x", ""};
    QTest::newRow("answer") << RowField::answer << QuestionRow {"3", "q3", "o3", "x"};
}

// The line becomes a row of its own; the bank's text and the other lines stay as they are.
void TestRowStore::changesACellOfALine()
{
    QFETCH(RowField, field);
    QFETCH(QuestionRow, changed);
    const std::shared_ptr<const ImportedBank> bank = importedBank(bankText);
    RowStore rows(bank);
    rows.setCell(2, field, "x");

    Rows expected = bankRows;
    expected[2] = changed;
    QCOMPARE(rowsOf(rows), expected);
    QCOMPARE(rows.lineAt(2), std::nullopt);
    QCOMPARE(rows.lineAt(3), std::optional<size_t>(3));
    // A new store over the same bank still reads the original text.
    QCOMPARE(rowsOf(RowStore(bank)), bankRows);
}

void TestRowStore::appendsLinesOfTheSameBankAsLines()
{
    const std::shared_ptr<const ImportedBank> bank = importedBank(bankText);
    RowStore rows(bank);
    rows.append(RowStore(bank).select(std::vector<size_t> {3}));
    QCOMPARE(rows.size(), size_t(5));
    QCOMPARE(rows.lineAt(4), std::optional<size_t>(3));
    QCOMPARE(rows.view(4).toRow(), bankRows[3]);
}

// The numbers, which another bank holds only as positions, are written out; the texts stay in
// that bank, which the store keeps.
void TestRowStore::appendsLinesOfAnotherBankAsViewsIntoIt()
{
    RowStore rows(Rows {{"9", "own", "o", "a"}});
    std::string_view otherText;
    {
        std::shared_ptr<const ImportedBank> other = importedBank(bankText);
        otherText = other->text();
        // The only other owner of the bank ends at the close of this block, so the views checked
        // below depend on the store's own reference.
        rows.append(RowStore(other));
    }
    Rows expected = {{"9", "own", "o", "a"}};
    expected.insert(expected.end(), bankRows.begin(), bankRows.end());
    QCOMPARE(rowsOf(rows), expected);
    // Appended from another bank, the row no longer counts as a line, yet its question still
    // points into that bank's text.
    QCOMPARE(rows.lineAt(1), std::nullopt);
    QVERIFY(pointsInto(rows.view(1).question, otherText));
}

void TestRowStore::selectsRowsInTheGivenOrder()
{
    RowStore rows(importedBank(bankText));
    rows.append(RowStore(Rows {{"5", "own", "o", "a"}}));
    // Indexes may repeat and come in any order: 4 is the appended own row and 0 is taken twice.
    const RowStore selected = rows.select(std::vector<size_t> {4, 0, 0});
    QCOMPARE(rowsOf(selected), (Rows {{"5", "own", "o", "a"}, bankRows[0], bankRows[0]}));
    // The selection shares the source store's bank.
    QCOMPARE(selected.bank(), rows.bank());
}

void TestRowStore::copyStaysAsItWas()
{
    RowStore rows(importedBank(bankText));
    const RowStore copy = rows;
    rows.setCell(0, RowField::question, "changed");
    rows.append(RowStore(Rows {{"5", "own", "o", "a"}}));
    // Neither the changes nor the reassignment of the original reach the copy.
    rows = RowStore();
    QCOMPARE(rowsOf(copy), bankRows);
}

QTEST_GUILESS_MAIN(TestRowStore)
#include "TestRowStore.moc"
