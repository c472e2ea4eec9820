#include "GbkPrinting.h"

#include "bank/RowStore.h"
#include "common/NumberText.h"
#include "exam/ExamDraw.h"
#include "exam/ExamSettings.h"
#include "practice/RandomSource.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <set>

using namespace lunvexa;

using lunvexa::drawExamQuestions;
using lunvexa::ExamSettings;

namespace {

Rows bankOf(int rowCount)
{
    Rows rows;
    for (int i = 1; i <= rowCount; ++i) {
        const std::string n = integerText(i);
        rows.push_back({n, "问题" + n, "甲" + n + "     乙" + n, "甲" + n});
    }
    return rows;
}

Rows draw(const Rows& bank, int count, std::uint32_t tick)
{
    RandomSource random([tick] { return tick; });
    return drawExamQuestions(RowStore(bank), count, random);
}

} // namespace

class TestExamStart final : public QObject
{
    Q_OBJECT

private slots:
    void boundsSettings_data();
    void boundsSettings();
    void drawsDistinctRowsOfTheBank_data();
    void drawsDistinctRowsOfTheBank();
    void drawsEveryRowAtEveryPlace();
    void drawIsReproducibleFromItsSeed();
};

void TestExamStart::boundsSettings_data()
{
    QTest::addColumn<int>("questionCount");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("passMark");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("boundedCount");
    QTest::addColumn<int>("boundedMinutes");
    QTest::addColumn<int>("boundedPassMark");

    QTest::newRow("defaults in a large bank") << 100 << 120 << 80 << 500 << 100 << 120 << 80;
    QTest::newRow("more questions than rows") << 100 << 120 << 80 << 30 << 30 << 120 << 80;
    QTest::newRow("no question") << 0 << 120 << 80 << 30 << 1 << 120 << 80;
    QTest::newRow("empty bank") << 100 << 120 << 80 << 0 << 1 << 120 << 80;
    QTest::newRow("no minute") << 10 << 0 << 80 << 30 << 10 << 1 << 80;
    QTest::newRow("longest time") << 10 << 600 << 80 << 30 << 10 << 600 << 80;
    QTest::newRow("beyond the longest time") << 10 << 601 << 80 << 30 << 10 << 600 << 80;
    QTest::newRow("pass marks at the bounds") << 10 << 60 << 0 << 30 << 10 << 60 << 0;
    QTest::newRow("pass mark below 0") << 10 << 60 << -1 << 30 << 10 << 60 << 0;
    QTest::newRow("pass mark above 100") << 10 << 60 << 101 << 30 << 10 << 60 << 100;
}

void TestExamStart::boundsSettings()
{
    QFETCH(int, questionCount);
    QFETCH(int, minutes);
    QFETCH(int, passMark);
    QFETCH(int, rowCount);
    QFETCH(int, boundedCount);
    QFETCH(int, boundedMinutes);
    QFETCH(int, boundedPassMark);

    const ExamSettings bounded = ExamSettings {questionCount, minutes, passMark}.bounded(rowCount);

    QCOMPARE(bounded.questionCount, boundedCount);
    QCOMPARE(bounded.minutes, boundedMinutes);
    QCOMPARE(bounded.passMark, boundedPassMark);
}

void TestExamStart::drawsDistinctRowsOfTheBank_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("drawn");

    QTest::newRow("fewer than the bank") << 10 << 4 << 4;
    QTest::newRow("the whole bank") << 10 << 10 << 10;
    QTest::newRow("a bank smaller than the count") << 3 << 5 << 3;
    QTest::newRow("one of one") << 1 << 1 << 1;
    QTest::newRow("empty bank") << 0 << 5 << 0;
    QTest::newRow("no question asked for") << 5 << 0 << 0;
}

void TestExamStart::drawsDistinctRowsOfTheBank()
{
    QFETCH(int, rowCount);
    QFETCH(int, count);
    QFETCH(int, drawn);

    const Rows bank = bankOf(rowCount);
    const Rows questions = draw(bank, count, 4711);

    QCOMPARE(static_cast<int>(questions.size()), drawn);
    std::set<std::string> distinct;
    for (const QuestionRow& question : questions) {
        QVERIFY(std::find(bank.begin(), bank.end(), question) != bank.end());
        distinct.insert(question.question);
    }
    QCOMPARE(static_cast<int>(distinct.size()), drawn);
}

void TestExamStart::drawsEveryRowAtEveryPlace()
{
    // A bank smaller than the count is shuffled too: over many seeds each row comes at each place.
    const Rows bank = bankOf(4);
    std::set<std::pair<size_t, std::string>> seen;
    for (std::uint32_t tick = 0; tick < 200; ++tick) {
        const Rows questions = draw(bank, 10, tick);
        for (size_t place = 0; place < questions.size(); ++place)
            seen.emplace(place, questions[place].question);
    }
    QCOMPARE(seen.size(), bank.size() * bank.size());
}

void TestExamStart::drawIsReproducibleFromItsSeed()
{
    const Rows bank = bankOf(50);

    QCOMPARE(draw(bank, 20, 12345), draw(bank, 20, 12345));
    QVERIFY(draw(bank, 20, 12345) != draw(bank, 20, 12346));
}

QTEST_APPLESS_MAIN(TestExamStart)
#include "TestExamStart.moc"
