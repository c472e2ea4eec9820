/*
 * Checks the texts the statistics functions write for the learning-record page: percentage shares,
 * category rows, most-wrong question rows, exam result rows and one day's summary. percentText and
 * dayText are fed data rows through QFETCH, and the row functions are compared as whole tables,
 * which print one row per line when a comparison fails.
 */
#include "GbkPrinting.h"

#include "record/StatisticsTexts.h"

#include <QDateTime>
#include <QTest>

#include <memory>

using namespace lunvexa;

using TextRows = std::vector<TextRow>;

namespace QTest {
// One line per row.
template <> char* toString(const TextRows& rows)
{
    // Each row's own toString result is a new[] buffer the caller must free, hence the
    // unique_ptr<char[]>; the joined text goes back through qstrdup, which QTest frees in turn.
    QByteArray text;
    for (const TextRow& row : rows) {
        const std::unique_ptr<char[]> cells(toString(row));
        text += cells.get();
        text += '\n';
    }
    return qstrdup(text.constData());
}
} // namespace QTest

// The texts of the page "学习记录" from statistics as the record reads them.
class TestStatisticsTexts final : public QObject
{
    Q_OBJECT

private slots:
    void writesShares_data();
    void writesShares();
    void writesACategoryRow();
    void writesTheMostWrongQuestions();
    void writesExamResults();
    void writesADay_data();
    void writesADay();
};

void TestStatisticsTexts::writesShares_data()
{
    QTest::addColumn<long long>("part");
    QTest::addColumn<long long>("whole");
    QTest::addColumn<std::string>("text");

    // No answers at all gives "-" rather than a share, while 0 of 7 is a real 0%.
    QTest::newRow("no answers") << 0LL << 0LL << std::string("-");
    QTest::newRow("none right") << 0LL << 7LL << std::string("0%");
    QTest::newRow("all right") << 5LL << 5LL << std::string("100%");
    // Shares round to one decimal and a trailing .0 is dropped: 2/3 is 66.666…% and prints 66.7%,
    // 5/5 prints 100%.
    QTest::newRow("two of three rounds up") << 2LL << 3LL << std::string("66.7%");
    QTest::newRow("one of three rounds down") << 1LL << 3LL << std::string("33.3%");
    QTest::newRow("an eighth keeps its decimal") << 1LL << 8LL << std::string("12.5%");
    // 1/2000 is exactly 0.05% and rounds up to 0.1%; 1/2001 is about 0.04998% and falls to 0%.
    QTest::newRow("exactly half a tenth rounds up") << 1LL << 2000LL << std::string("0.1%");
    QTest::newRow("just below half a tenth rounds down") << 1LL << 2001LL << std::string("0%");
    // Counts beyond the int range: 2,999,999,999 of 3,000,000,000 is 99.99999997%, which rounds to
    // 100%.
    QTest::newRow("many answers") << 2'999'999'999LL << 3'000'000'000LL << std::string("100%");
}

void TestStatisticsTexts::writesShares()
{
    QFETCH(long long, part);
    QFETCH(long long, whole);
    QFETCH(std::string, text);
    QCOMPARE(percentText(part, whole), text);
}

void TestStatisticsTexts::writesACategoryRow()
{
    const std::vector<CategoryStatistics> categories = {
        {"安全管理", 30, 12, 40, 30, 8, 2, 3},
        {"法律法规", 25, 0, 0, 0, 0, 0, 0},
    };
    QCOMPARE(categoryRows(categories),
        TextRows({{"安全管理", "30", "12", "40", "75%", "25%", "3"}, {"法律法规", "25", "0", "0", "-", "-", "0"}}));
}

void TestStatisticsTexts::writesTheMostWrongQuestions()
{
    const std::vector<FrequentMistake> mistakes = {
        {{"3", "安全帽的作用?", "防砸     防晒", "防砸"}, 4, 5},
        {{"9", "灭火器的压力?", "绿区     红区", "绿区"}, 1, 1},
    };
    QCOMPARE(mostWrongRows(mistakes), TextRows({{"安全帽的作用?", "4/5"}, {"灭火器的压力?", "1/1"}}));
}

void TestStatisticsTexts::writesExamResults()
{
    // Seconds are 59 so the expected times show they are cut off, not rounded: 21:05:59 prints as
    // 21:05.
    const auto finishedAt = [](int hour, int minute) {
        return QDateTime(QDate(2026, 12, 11), QTime(hour, minute, 59)).toMSecsSinceEpoch();
    };
    // An exam of an earlier version has no forecast.
    const std::vector<RecordedExamResult> results = {
        {finishedAt(21, 5), {"法律法规", 100, 80, "80", true, 80, 3600, {}, ExamForecast {825, 760, 890, 640}}},
        {finishedAt(20, 0), {"法律法规", 100, 85, "85", true, 80, 3600, {}, ExamForecast {800, 740, 860, 500}}},
        {finishedAt(9, 30), {"安全管理", 3, 2, "66.7", false, 80, 95}},
    };
    // The forecast's first value is in tenths of a point, 825 as 82.5分 and 800 as 80分; a result
    // without a forecast leaves that cell empty, and the pass flag picks 合格 or 不合格.
    QCOMPARE(examResultRows(results),
        TextRows({{"2026-12-11 21:05", "法律法规", "80分", "82.5分", "合格"},
            {"2026-12-11 20:00", "法律法规", "85分", "80分", "合格"},
            {"2026-12-11 09:30", "安全管理", "66.7分", "", "不合格"}}));
}

void TestStatisticsTexts::writesADay_data()
{
    QTest::addColumn<long long>("answers");
    QTest::addColumn<long long>("right");
    QTest::addColumn<std::string>("text");

    QTest::newRow("no answers") << 0LL << 0LL << std::string("12月1日 未答题");
    QTest::newRow("some right") << 20LL << 17LL << std::string("12月1日 答题20次 正确率85%");
}

void TestStatisticsTexts::writesADay()
{
    QFETCH(long long, answers);
    QFETCH(long long, right);
    QFETCH(std::string, text);
    QCOMPARE(dayText({QDate(2026, 12, 1), answers, right}), text);
}

QTEST_GUILESS_MAIN(TestStatisticsTexts)
#include "TestStatisticsTexts.moc"
