/*
 * Checks that RandomSource::between covers a whole range even when its tick never changes, and
 * that the tick function is called once for each draw.
 */
#include "practice/RandomSource.h"

#include <QTest>

#include <set>

using namespace lunvexa;

class TestRandomSource final : public QObject
{
    Q_OBJECT

private slots:
    void givesEveryIntegerOfTheRange_data();
    void givesEveryIntegerOfTheRange();
    void readsTheTickBeforeEveryDraw();
};

void TestRandomSource::givesEveryIntegerOfTheRange_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("small range") << 3 << 7 << 3 << 7;
    QTest::newRow("bounds reversed") << 7 << 3 << 3 << 7;
    // Reversed bounds are swapped, so 1 to 0 yields both 0 and 1.
    QTest::newRow("one to zero on an empty bank") << 1 << 0 << 0 << 1;
    // Negative bounds clamp to zero: -4 to 2 gives 0 to 2, and -3 to -1 gives only 0.
    QTest::newRow("negative bound clamped to zero") << -4 << 2 << 0 << 2;
    QTest::newRow("both bounds negative") << -3 << -1 << 0 << 0;
    QTest::newRow("single value") << 5 << 5 << 5 << 5;
}

void TestRandomSource::givesEveryIntegerOfTheRange()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, first);
    QFETCH(int, last);

    // A tick that never moves: the growing offset alone must vary the seeds.
    RandomSource random([] { return 123456u; });
    std::set<int> seen;
    // 400 draws over at most eight values must hit each of them and nothing outside the range.
    for (int i = 0; i < 400; ++i)
        seen.insert(random.between(lo, hi));

    std::set<int> range;
    for (int value = first; value <= last; ++value)
        range.insert(value);
    QCOMPARE(seen, range);
}

void TestRandomSource::readsTheTickBeforeEveryDraw()
{
    int ticksRead = 0;
    // Counts the reads; three draws must make exactly three.
    RandomSource random([&] { return static_cast<std::uint32_t>(++ticksRead); });
    for (int i = 0; i < 3; ++i)
        random.between(1, 10);
    QCOMPARE(ticksRead, 3);
}

QTEST_GUILESS_MAIN(TestRandomSource)
#include "TestRandomSource.moc"
