/*
 * Tests searchBank, which fills a Search-layout table with the bank rows whose question joined
 * with its options contains the search text and reports progress to a status object. It also tests
 * searchHitText, which frames one hit for display. The same searches run over rows of their own
 * and over an imported bank's lines, to show that both find the same rows. This holds even in GBK
 * byte cases where a match must begin at a character boundary.
 */
#include "GbkPrinting.h"
#include "RecordingStatus.h"
#include "StoreRows.h"

#include "bank/QuestionTable.h"
#include "capture/BankSearch.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace lunvexa;

using namespace std::string_literals;

namespace {

// The last status text begins with this marker and a space.
const std::string stamp = RecordingStatus::stampMarker;

// Row 3 has no text and is never found, not even by an empty search; row 9 holds 唯一 only in its
// answer.
const Rows bankRows = {
    {"1", "安全生产法", "甲     乙", "甲"},
    {"2", "Fire exit", "open     closed", "open"},
    {"3", "", "", ""},
    {"7", "\xB0\xB7\xD6\xD0", "对     错", "对"}, // holds B7 D6 ("分") across two characters
    {"9", "题目", "A     B", "唯一答案"},
};

} // namespace

class TestBankSearch final : public QObject
{
    Q_OBJECT

private slots:
    void findsRows_data();
    void findsRows();
    void replacesEarlierResults();
    void findsInImportedLinesWhatItFindsInRows_data();
    void findsInImportedLinesWhatItFindsInRows();
    void listsHitsAsViewsIntoTheBank();
    void framesHit_data();
    void framesHit();
};

void TestBankSearch::findsRows_data()
{
    QTest::addColumn<std::string>("searchText");
    QTest::addColumn<Texts>("numbers");

    // An empty search text matches every row with a question or options, so row 3 is skipped.
    QTest::newRow("empty text: every row with a text") << ""s << Texts {"1", "2", "7", "9"};
    // 法 ends the question and 甲 begins the options, so the match spans the join between them.
    QTest::newRow("across question and options") << "法甲"s << Texts {"1"};
    QTest::newRow("exact case") << "Fire"s << Texts {"2"};
    QTest::newRow("other case") << "fire"s << Texts {};
    QTest::newRow("second byte of a character") << "分"s << Texts {};
    QTest::newRow("only in the answer") << "唯一"s << Texts {};
    // A space occurs in the options of all four rows with text.
    QTest::newRow("in several rows") << " "s << Texts {"1", "2", "7", "9"};
}

void TestBankSearch::findsRows()
{
    QFETCH(std::string, searchText);
    QFETCH(Texts, numbers);

    QuestionTable bank(QuestionTable::Layout::Standard);
    bank.appendRows(bankRows);
    QuestionTable results(QuestionTable::Layout::Search);
    QAbstractItemModelTester tester(&results);
    RecordingStatus status;
    // searchBank reads from bank, writes its hits into results and reports to status.
    searchBank(searchText, bank, results, status);

    Texts found;
    for (const QuestionRow& hit : results.rows()) {
        found.push_back(hit.number);
        // Each hit must equal, field for field, the bank row with the same number.
        const auto inBank
            = std::find_if(bankRows.begin(), bankRows.end(), [&](const auto& row) { return row.number == hit.number; });
        QCOMPARE(hit, *inBank);
    }
    QCOMPARE(found, numbers);
    // The search list shows the answer before the options.
    if (!numbers.empty())
        QCOMPARE(results.cellText(0, 2), results.row(0).answer);

    const std::string count = std::to_string(numbers.size());
    // The status ends with a stamped line carrying the hit count; when there were hits, a progress
    // line with the same count comes just before it.
    Texts expectedEnd {stamp + " 查询完成...题目数量" + count + "个"};
    if (!numbers.empty())
        expectedEnd.insert(expectedEnd.begin(), "查询中中...题目数量" + count + "个");
    const Texts texts = status.texts();
    QVERIFY(texts.size() >= expectedEnd.size());
    // Only the last texts are compared; any earlier status lines are not checked.
    QCOMPARE(Texts(texts.end() - static_cast<long>(expectedEnd.size()), texts.end()), expectedEnd);
}

void TestBankSearch::replacesEarlierResults()
{
    QuestionTable bank(QuestionTable::Layout::Standard);
    bank.appendRows(bankRows);
    QuestionTable results(QuestionTable::Layout::Search);
    RecordingStatus status;
    searchBank("Fire", bank, results, status);
    // The second search replaces the hits of the first rather than adding to them.
    searchBank("安全", bank, results, status);
    QCOMPARE(results.rows(), (Rows {bankRows[0]}));
}

namespace {

// Lines made for the search over a bank's whole text: a comma as the second byte of a character
// ("\xB0,"), a question and options that join into a text, one whose question ends in the second
// byte "a" of a character, a fourth field, and a lead byte without its second byte at the end of
// the text.
const std::string importedText = "安全生产法,甲     乙,甲\r\nFire exit,open     closed,open\r\n\r\n,,\r\n"
                                 "\xB0\xB7\xD6\xD0,对     错,对\r\n题目,A     B,唯一答案\r\nab,cd,ef,extra\r\n"
                                 "x\xB0,\xA1y,z\r\n问题,甲乙,甲\r\nx\xB0"
                                 "a,甲乙,甲\r\n末题,选项\xFE";

} // namespace

void TestBankSearch::findsInImportedLinesWhatItFindsInRows_data()
{
    QTest::addColumn<std::string>("searchText");
    QTest::addColumn<int>("hits");

    // Two of the eleven lines, the blank one and the one with empty fields, hold no question or
    // options, which leaves 9.
    QTest::newRow("empty text: every line with a question or options") << ""s << 9;
    QTest::newRow("across question and options") << "法甲"s << 1;
    // The comma between fields is not part of the searched text, so a match cannot include it.
    QTest::newRow("not across the comma") << "法,甲"s << 0;
    QTest::newRow("one character across them") << "题甲"s << 1;
    QTest::newRow("across them from a second byte") << "a甲"s << 0;
    QTest::newRow("second byte of a character") << "分"s << 0;
    QTest::newRow("a comma as a second byte") << "\xB0,"s << 1;
    QTest::newRow("only in the answer") << "唯一"s << 0;
    QTest::newRow("only in the fourth field") << "extra"s << 0;
    // Each line is searched on its own, so no match runs across a line end.
    QTest::newRow("across two lines") << "open\r\nopen"s << 0;
    QTest::newRow("in several rows") << " "s << 4;
    // c is found in "closed" and in "cd".
    QTest::newRow("a single byte") << "c"s << 2;
    QTest::newRow("a lead byte: at character starts, not alone at the end") << "\xB0"s << 4;
    QTest::newRow("a lead byte alone at the end") << "\xFE"s << 0;
    QTest::newRow("ending in that lead byte") << "项\xFE"s << 1;
}

// The search over an import's lines looks at the bank's whole text at once; over rows of their
// own it joins each question with its options. Both find the same rows.
void TestBankSearch::findsInImportedLinesWhatItFindsInRows()
{
    QFETCH(std::string, searchText);
    QFETCH(int, hits);
    const std::shared_ptr<const ImportedBank> imported = importedBank(importedText);
    QuestionTable lines(QuestionTable::Layout::Standard);
    lines.showRows(RowStore(imported));
    QuestionTable rows(QuestionTable::Layout::Standard);
    // The second table copies the lines' texts into rows of their own, so both tables hold the
    // same content stored in different ways.
    rows.appendRows(lines.rows());
    QuestionTable results(QuestionTable::Layout::Search);
    RecordingStatus status;

    searchBank(searchText, rows, results, status);
    const Rows inRows = results.rows();
    // Searching the import reuses results, which replaces the first search's hits, and must give
    // the same rows.
    searchBank(searchText, lines, results, status);
    QCOMPARE(results.rows(), inRows);
    QCOMPARE(int(inRows.size()), hits);
}

void TestBankSearch::listsHitsAsViewsIntoTheBank()
{
    QuestionTable bank(QuestionTable::Layout::Standard);
    bank.showRows(RowStore(importedBank(importedText)));
    QuestionTable results(QuestionTable::Layout::Search);
    RecordingStatus status;
    searchBank("题", bank, results, status);

    // 题 appears in the questions of three lines: 题目, 问题 and 末题.
    QCOMPARE(results.rowCount(), 3);
    QCOMPARE(results.snapshot().bank(), bank.snapshot().bank());
    QCOMPARE(results.snapshot().lineAt(0), std::optional<size_t>(5));
}

void TestBankSearch::framesHit_data()
{
    QTest::addColumn<QuestionRow>("hit");
    QTest::addColumn<std::string>("text");

    // The hit text is the question, then the correct answer and then all the options, each inside
    // fixed labels, joined with CRLF line breaks.
    QTest::newRow("a hit") << QuestionRow {"4", "安全帽", "防砸     防晒", "防砸"}
                           << "安全帽\r\n【正确答案: 防砸】\r\n\r\n【全部答案: 防砸     防晒】"s;
    // An empty row keeps the frame, with empty fields inside it.
    QTest::newRow("no hit selected") << QuestionRow {} << "\r\n【正确答案: 】\r\n\r\n【全部答案: 】"s;
}

void TestBankSearch::framesHit()
{
    QFETCH(QuestionRow, hit);
    QFETCH(std::string, text);
    QCOMPARE(searchHitText(hit), text);
}

QTEST_GUILESS_MAIN(TestBankSearch)
#include "TestBankSearch.moc"
