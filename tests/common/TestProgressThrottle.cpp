/*
 * Checks which counts a ProgressThrottle passes on to a status that records texts. Each row feeds
 * its counts to report() one by one, then calls finish(), and compares the recorded texts with the
 * expected ones. Each text is the count placed between the "<" and ">" given to the constructor.
 */
#include "GbkPrinting.h"
#include "RecordingStatus.h"

#include "common/ProgressThrottle.h"

#include <QTest>

using namespace lunvexa;

using namespace std::chrono_literals;

class TestProgressThrottle final : public QObject
{
    Q_OBJECT

private slots:
    void showsCounts_data();
    void showsCounts();
};

void TestProgressThrottle::showsCounts_data()
{
    QTest::addColumn<bool>("thinnedOut");
    QTest::addColumn<std::vector<long long>>("reports");
    QTest::addColumn<long long>("finish");
    QTest::addColumn<Texts>("texts");

    // With no gap every rising count is shown; with a one-hour gap only the first report shows at
    // once, and finish() adds the final count.
    QTest::newRow("every count when not thinned out")
        << false << std::vector<long long> {1, 2, 3} << 3LL << Texts {"<1>", "<2>", "<3>"};
    QTest::newRow("first count at once, final count at the end")
        << true << std::vector<long long> {1, 2, 3} << 3LL << Texts {"<1>", "<3>"};
    QTest::newRow("final count not repeated") << true << std::vector<long long> {1} << 1LL << Texts {"<1>"};
    // The second run of 1, 2, 3 never rises above 3, so nothing new shows until 4.
    QTest::newRow("counts that go back are not shown")
        << false << std::vector<long long> {1, 2, 3, 1, 2, 3, 4} << 4LL << Texts {"<1>", "<2>", "<3>", "<4>"};
    QTest::newRow("nothing for no steps") << true << std::vector<long long> {} << 0LL << Texts {};
}

void TestProgressThrottle::showsCounts()
{
    QFETCH(bool, thinnedOut);
    QFETCH(std::vector<long long>, reports);
    QFETCH(long long, finish);
    QFETCH(Texts, texts);

    // The status outlives the inner block, so texts() is read only after the throttle has been
    // destroyed.
    RecordingStatus status;
    {
        // An hour between texts stands for a run faster than the eye.
        ProgressThrottle progress(status, "<", ">", thinnedOut ? std::chrono::steady_clock::duration(1h) : 0s);
        for (const long long count : reports)
            progress.report(count);
        progress.finish(finish);
    }
    QCOMPARE(status.texts(), texts);
}

QTEST_GUILESS_MAIN(TestProgressThrottle)
#include "TestProgressThrottle.moc"
