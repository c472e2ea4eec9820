#include "GbkPrinting.h"
#include "RecordingStatus.h"

#include "bank/QuestionTable.h"
#include "capture/BankSearch.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace lunvexa;

using namespace std::string_literals;

namespace {

const std::string stamp = RecordingStatus::stampMarker;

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
    void framesHit_data();
    void framesHit();
};

void TestBankSearch::findsRows_data()
{
    QTest::addColumn<std::string>("searchText");
    QTest::addColumn<Texts>("numbers");

    QTest::newRow("empty text: every row with a text") << ""s << Texts {"1", "2", "7", "9"};
    QTest::newRow("across question and options") << "法甲"s << Texts {"1"};
    QTest::newRow("exact case") << "Fire"s << Texts {"2"};
    QTest::newRow("other case") << "fire"s << Texts {};
    QTest::newRow("second byte of a character") << "分"s << Texts {};
    QTest::newRow("only in the answer") << "唯一"s << Texts {};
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
    searchBank(searchText, bank, results, status);

    Texts found;
    for (const QuestionRow& hit : results.rows()) {
        found.push_back(hit.number);
        const auto inBank
            = std::find_if(bankRows.begin(), bankRows.end(), [&](const auto& row) { return row.number == hit.number; });
        QCOMPARE(hit, *inBank);
    }
    QCOMPARE(found, numbers);
    // The search list shows the answer before the options.
    if (!numbers.empty())
        QCOMPARE(results.cellText(0, 2), results.row(0).answer);

    const std::string count = std::to_string(numbers.size());
    Texts expectedEnd {stamp + " 查询完成...题目数量" + count + "个"};
    if (!numbers.empty())
        expectedEnd.insert(expectedEnd.begin(), "查询中中...题目数量" + count + "个");
    const Texts texts = status.texts();
    QVERIFY(texts.size() >= expectedEnd.size());
    QCOMPARE(Texts(texts.end() - static_cast<long>(expectedEnd.size()), texts.end()), expectedEnd);
}

void TestBankSearch::replacesEarlierResults()
{
    QuestionTable bank(QuestionTable::Layout::Standard);
    bank.appendRows(bankRows);
    QuestionTable results(QuestionTable::Layout::Search);
    RecordingStatus status;
    searchBank("Fire", bank, results, status);
    searchBank("安全", bank, results, status);
    QCOMPARE(results.rows(), (Rows {bankRows[0]}));
}

void TestBankSearch::framesHit_data()
{
    QTest::addColumn<QuestionRow>("hit");
    QTest::addColumn<std::string>("text");

    QTest::newRow("a hit") << QuestionRow {"4", "安全帽", "防砸     防晒", "防砸"}
                           << "安全帽\r\n【正确答案: 防砸】\r\n\r\n【全部答案: 防砸     防晒】"s;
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
