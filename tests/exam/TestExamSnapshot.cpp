#include "GbkPrinting.h"

#include "ExamFixture.h"
#include "exam/ExamProgress.h"
#include "exam/MockExam.h"

#include <QTest>

#include <functional>
#include <optional>

using namespace lunvexa;

using lunvexa::ExamProgress;
using lunvexa::ExamSettings;
using lunvexa::MockExam;

namespace {

// A consistent progress as a snapshot holds it: two questions, the second with two options.
ExamProgress validProgress()
{
    ExamProgress progress;
    progress.category = "安全管理";
    progress.settings = {2, 1, 80};
    progress.questions = {{fiveOptionQuestion(1, "甲")}, {{"2", "问题2", "甲     乙", "乙"}, 0b10, true}};
    progress.current = 1;
    progress.timeLeftMs = 60'000;
    return progress;
}

std::string damaged(const std::function<void(ExamProgress&)>& damage)
{
    ExamProgress progress = validProgress();
    damage(progress);
    return progress.toBytes();
}

std::string withByte(std::string bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

} // namespace

class TestExamSnapshot final : public QObject
{
    Q_OBJECT

private slots:
    void restoresEveryField();
    void resumesWithTheTimeLeftAtTheSnapshot();
    void handsInAtOnceWhenNoTimeWasLeft();
    void handedInExamHasNoSnapshot();
    void refusesDamagedSnapshots_data();
    void refusesDamagedSnapshots();
    void refusesEverySnapshotCutShort();
};

void TestExamSnapshot::restoresEveryField()
{
    // Texts are bytes, GBK or not: a lone lead byte, a NUL, an 0xFF.
    const Rows rows = {{"1", std::string("问题\x81", 5), fiveOptions, "甲|丙"},
        {"2", std::string("a\0b", 3), "甲     \xFF乙", ""}, {"3", "问题3", fiveOptions, "戊"}};
    FakeClock clock;
    std::optional<MockExam> exam = MockExam::start(rows, {3, 90, 70}, "电工作业", clock.clock());
    exam->setTicked(1, true);
    exam->setTicked(3, true);
    exam->next();
    exam->toggleFlag();
    exam->next();
    exam->setTicked(5, true);
    exam->toggleFlag();
    exam->goTo(1);
    clock.now += 12'345;
    const std::string snapshot = exam->snapshot();

    FakeClock later;
    later.now = 9'000'000;
    const std::optional<MockExam> restored = MockExam::restore(snapshot, later.clock());

    QVERIFY(restored);
    QCOMPARE(restored->category(), std::string("电工作业"));
    QCOMPARE(restored->settings(), (ExamSettings {3, 90, 70}));
    QCOMPARE(restored->currentIndex(), 1);
    QCOMPARE(restored->timeLeftMs(), 90 * 60'000 - 12'345);
    const char* ticks[] = {"10100", "00000", "00001"};
    const bool flags[] = {false, true, true};
    for (int index = 0; index < 3; ++index) {
        QCOMPARE(restored->question(index), rows[static_cast<size_t>(index)]);
        QCOMPARE(tickPattern(*restored, index), std::string(ticks[index]));
        QCOMPARE(restored->isFlagged(index), flags[index]);
    }
    QVERIFY(!restored->isHandedIn());
}

void TestExamSnapshot::resumesWithTheTimeLeftAtTheSnapshot()
{
    FakeClock clock;
    std::optional<MockExam> exam
        = MockExam::start({fiveOptionQuestion(1, "甲")}, {1, 10, 80}, "安全管理", clock.clock());
    clock.now += 240'000;
    const std::string snapshot = exam->snapshot();
    // The program is closed for an hour: the time does not run meanwhile.
    clock.now += 3'600'000;
    std::optional<MockExam> resumed = MockExam::restore(snapshot, clock.clock());
    QCOMPARE(resumed->countdownText(), std::string("剩余 06:00"));

    clock.now += 60'000;
    QCOMPARE(resumed->countdownText(), std::string("剩余 05:00"));
    QCOMPARE(resumed->handIn().timeUsedMs, 300'000);
}

void TestExamSnapshot::handsInAtOnceWhenNoTimeWasLeft()
{
    ExamProgress progress = validProgress();
    progress.timeLeftMs = 0;
    const FakeClock clock;
    std::optional<MockExam> resumed = MockExam::restore(progress.toBytes(), clock.clock());

    QVERIFY(resumed);
    QVERIFY(resumed->handInIfTimeIsUp());
    QCOMPARE(resumed->outcome()->resultText, std::string("得分50分, 不合格"));
}

void TestExamSnapshot::handedInExamHasNoSnapshot()
{
    const FakeClock clock;
    std::optional<MockExam> exam = MockExam::start({fiveOptionQuestion(1, "甲")}, {}, "安全管理", clock.clock());
    exam->handIn();

    QCOMPARE(exam->snapshot(), std::string());
}

void TestExamSnapshot::refusesDamagedSnapshots_data()
{
    QTest::addColumn<std::string>("snapshot");

    const std::string valid = validProgress().toBytes();
    QTest::newRow("empty") << std::string();
    QTest::newRow("foreign bytes") << std::string("剩余 120:00, 不是考试");
    QTest::newRow("another magic") << withByte(valid, 0, 'X');
    QTest::newRow("a later version") << withByte(valid, 5, 2);
    QTest::newRow("a byte too many") << valid + '\0';
    QTest::newRow("no question") << damaged([](ExamProgress& p) { p.questions.clear(); });
    QTest::newRow("current past the last") << damaged([](ExamProgress& p) { p.current = 2; });
    QTest::newRow("current below the first") << damaged([](ExamProgress& p) { p.current = -1; });
    QTest::newRow("more time left than the limit") << damaged([](ExamProgress& p) { p.timeLeftMs = 60'001; });
    QTest::newRow("negative time left") << damaged([](ExamProgress& p) { p.timeLeftMs = -1; });
    QTest::newRow("no minute") << damaged([](ExamProgress& p) { p.settings.minutes = 0; });
    QTest::newRow("beyond the longest time") << damaged([](ExamProgress& p) { p.settings.minutes = 601; });
    QTest::newRow("pass mark above 100") << damaged([](ExamProgress& p) { p.settings.passMark = 101; });
    QTest::newRow("pass mark below 0") << damaged([](ExamProgress& p) { p.settings.passMark = -1; });
    QTest::newRow("tick on a box without an option") << damaged([](ExamProgress& p) { p.questions[1].ticks = 0b100; });
}

void TestExamSnapshot::refusesDamagedSnapshots()
{
    QFETCH(std::string, snapshot);

    QVERIFY(MockExam::restore(validProgress().toBytes()));
    QVERIFY(!MockExam::restore(snapshot));
}

void TestExamSnapshot::refusesEverySnapshotCutShort()
{
    const std::string valid = validProgress().toBytes();
    for (size_t length = 0; length < valid.size(); ++length)
        QVERIFY2(!MockExam::restore(valid.substr(0, length)), qPrintable(QString::number(length)));
}

QTEST_APPLESS_MAIN(TestExamSnapshot)
#include "TestExamSnapshot.moc"
