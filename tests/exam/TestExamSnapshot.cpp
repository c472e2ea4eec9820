/*
 * Tests that an exam in progress survives as bytes, written by MockExam::snapshot or
 * ExamProgress::toBytes and read back by MockExam::restore or ExamProgress::fromBytes, including
 * the older version 1 and version 2 layouts. Most damaged inputs start from validProgress, a
 * consistent two-question progress, and change one field or one byte at a fixed offset, so each
 * row breaks one rule the reader checks. Restores use a fresh or moved FakeClock, which shows that
 * time between snapshot and restore does not count.
 */
#include "GbkPrinting.h"

#include "ExamFixture.h"
#include "FileBytes.h"
#include "exam/ExamProgress.h"
#include "exam/MockExam.h"

#include <QTest>

#include <functional>
#include <optional>

using namespace lunvexa;

using lunvexa::ExamPaper;
using lunvexa::ExamProgress;
using lunvexa::ExamSettings;
using lunvexa::MockExam;
using lunvexa::PaperComposition;
using lunvexa::PaperMode;

namespace {

// A consistent progress as a snapshot holds it: a paper by type of a true/false question at half a
// point, its options shown the other way round, and a single choice one at 1.5 points.
ExamProgress validProgress()
{
    ExamProgress progress;
    progress.category = "安全管理";
    // Two questions, one minute and a pass mark of 80; the 60'000 ms left below is exactly that
    // minute, and one more millisecond is refused.
    progress.settings = {2, 1, 80};
    // Counts and half-points go by type in the order true/false, single, multiple: one true/false
    // at 1 half, one single at 3 halves, none multiple at 4; the counts add up to the two
    // questions.
    progress.composition = {PaperMode::byType, {1, 1, 0}, {1, 3, 4}};
    // The true/false question has box 1 ticked and is flagged, and its order {1, 0} shows the
    // second stored option first; the single choice one gets only its row, so its points are set
    // below.
    progress.questions
        = {{{"2", "问题2", "错误     正确", "正确"}, 0b01, true, 1, {1, 0}}, {fiveOptionQuestion(1, "甲")}};
    progress.questions[1].pointHalves = 3;
    progress.current = 1;
    progress.timeLeftMs = 60'000;
    return progress;
}

// An exam in progress as the program saved it before papers by type: version 1 of the bytes.
std::string snapshotOfVersion1()
{
    return fileBytes(QStringLiteral(LUNVEXA_TEST_DATA "/exams/in-progress-v1.snapshot"));
}

// Each damaged row thus differs from readable bytes in the one field the callback changes.
std::string damaged(const std::function<void(ExamProgress&)>& damage)
{
    ExamProgress progress = validProgress();
    damage(progress);
    return progress.toBytes();
}

// The offset must lie inside the string.
std::string withByte(std::string bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

// After the magic, the version, the category's length and 8 bytes, and four numbers.
constexpr size_t paperModeAt = 4 + 2 + 4 + 8 + 20;
// After the mode and six numbers of the composition: whether there is a forecast, and its four numbers.
constexpr size_t forecastAt = paperModeAt + 1 + 24;
// These offsets hold only for validProgress, whose category takes 8 bytes; the six composition
// numbers and the four forecast numbers take 4 bytes each.
constexpr size_t forecastSize = 1 + 16;

} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestExamSnapshot final : public QObject
{
    Q_OBJECT

private slots:
    void restoresEveryField();
    void resumesAnExamSavedBeforePapersByType();
    void keepsTheForecast();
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
    ExamPaper paper {{PaperMode::byType, {0, 2, 1}, {2, 3, 4}}, {}};
    // Question 0 shows stored options 1 then 0, question 2 shows 4, 2, 3, 1, 0, giving the 戊 丙 丁 乙
    // 甲 checked below; question 1 has no order and shows its options as stored.
    paper.questions = {{rows[1], 0, false, 3, {1, 0}}, {rows[2], 0, false, 3}, {rows[0], 0, false, 4, {4, 2, 3, 1, 0}}};
    FakeClock clock;
    std::optional<MockExam> exam = MockExam::start(paper, {3, 90, 70}, "电工作业", clock.clock());
    // Ticks box 1 on question 0, flags question 1, ticks boxes 2 and 5 and flags question 2, then
    // shows question 1: the patterns 10000, 00000, 01001 checked below.
    exam->setTicked(1, true);
    exam->next();
    exam->toggleFlag();
    exam->next();
    exam->setTicked(2, true);
    exam->setTicked(5, true);
    exam->toggleFlag();
    exam->goTo(1);
    // The snapshot then holds 90 minutes less 12'345 ms.
    clock.now += 12'345;
    const std::string snapshot = exam->snapshot();

    FakeClock later;
    // The later clock is far ahead, yet the time left still comes from the snapshot.
    later.now = 9'000'000;
    const std::optional<MockExam> restored = MockExam::restore(snapshot, later.clock());

    QVERIFY(restored);
    QCOMPARE(restored->category(), std::string("电工作业"));
    QCOMPARE(restored->settings(), (ExamSettings {3, 90, 70}));
    QCOMPARE(restored->composition(), paper.composition);
    QCOMPARE(restored->currentIndex(), 1);
    QCOMPARE(restored->timeLeftMs(), 90 * 60'000 - 12'345);
    const char* ticks[] = {"10000", "00000", "01001"};
    const bool flags[] = {false, true, true};
    const std::vector<Texts> shown = {{"\xFF乙", "甲"}, {"甲", "乙", "丙", "丁", "戊"}, {"戊", "丙", "丁", "乙", "甲"}};
    for (int index = 0; index < 3; ++index) {
        QCOMPARE(restored->question(index), paper.questions[static_cast<size_t>(index)].row);
        QCOMPARE(restored->pointHalves(index), paper.questions[static_cast<size_t>(index)].pointHalves);
        QCOMPARE(restored->options(index), shown[static_cast<size_t>(index)]);
        QCOMPARE(tickPattern(*restored, index), std::string(ticks[index]));
        QCOMPARE(restored->isFlagged(index), flags[index]);
    }
    QVERIFY(!restored->isHandedIn());
}

// Version 1 has no composition: it reads as a random paper with one question of each type and 2
// half-points, one point, per question.
void TestExamSnapshot::resumesAnExamSavedBeforePapersByType()
{
    const FakeClock clock;
    std::optional<MockExam> resumed = MockExam::restore(snapshotOfVersion1(), clock.clock());

    QVERIFY(resumed);
    QCOMPARE(resumed->category(), std::string("安全管理"));
    QCOMPARE(resumed->settings(), (ExamSettings {3, 90, 70}));
    QCOMPARE(resumed->composition(), (PaperComposition {PaperMode::random, {1, 1, 1}, {2, 2, 2}}));
    QCOMPARE(resumed->currentIndex(), 1);
    QCOMPARE(resumed->timeLeftMs(), 90 * 60'000 - 754'321);
    const Rows rows = {{"12", "安全帽能防砸吗?", "正确     错误", "正确"},
        {"7", "哪些是劳动防护用品?", "安全帽     手套     拖鞋     护目镜", "安全帽|手套|护目镜"},
        {"30", "灭火的方法?", "冷却     隔离     窒息", "隔离"}};
    const char* ticks[] = {"10000", "10010", "00000"};
    const bool flags[] = {false, true, false};
    for (int index = 0; index < 3; ++index) {
        QCOMPARE(resumed->question(index), rows[static_cast<size_t>(index)]);
        QCOMPARE(resumed->pointHalves(index), 2);
        QCOMPARE(tickPattern(*resumed, index), std::string(ticks[index]));
        QCOMPARE(resumed->isFlagged(index), flags[index]);
    }
    QCOMPARE(resumed->options(1), Texts({"安全帽", "手套", "拖鞋", "护目镜"}));
    // Only question 0 is right; question 1 ticks 安全帽 and 护目镜 but misses 手套, question 2 has
    // nothing: 1 point of 3 is 33.3, below the pass mark of 70.
    QCOMPARE(resumed->handIn().resultText, std::string("得分33.3分, 不合格"));
}

// The forecast made as the exam began goes with it; an exam saved before forecasts has none.
void TestExamSnapshot::keepsTheForecast()
{
    ExamProgress progress = validProgress();
    progress.forecast = ExamForecast {625, 500, 750, 405};
    QCOMPARE(ExamProgress::fromBytes(progress.toBytes()), std::optional<ExamProgress>(progress));

    // Byte 5 is the low byte of the version; version 2 bytes have no forecast field, so the
    // presence byte and its numbers are cut out.
    std::string version2 = withByte(progress.toBytes(), 5, 2);
    version2.erase(forecastAt, forecastSize);
    progress.forecast.reset();
    QCOMPARE(ExamProgress::fromBytes(version2), std::optional<ExamProgress>(progress));
}

void TestExamSnapshot::resumesWithTheTimeLeftAtTheSnapshot()
{
    FakeClock clock;
    std::optional<MockExam> exam
        = MockExam::start({fiveOptionQuestion(1, "甲")}, {1, 10, 80}, "安全管理", clock.clock());
    // Four of the ten minutes pass, so the snapshot keeps 360'000 ms.
    clock.now += 240'000;
    const std::string snapshot = exam->snapshot();
    // The program is closed for an hour: the time does not run meanwhile.
    clock.now += 3'600'000;
    // Restored after the hour, the exam counts from the clock's current reading and still shows
    // 06:00.
    std::optional<MockExam> resumed = MockExam::restore(snapshot, clock.clock());
    QCOMPARE(resumed->countdownText(), std::string("剩余 06:00"));

    clock.now += 60'000;
    QCOMPARE(resumed->countdownText(), std::string("剩余 05:00"));
    // 240'000 ms before the snapshot plus 60'000 after.
    QCOMPARE(resumed->handIn().timeUsedMs, 300'000);
}

void TestExamSnapshot::handsInAtOnceWhenNoTimeWasLeft()
{
    ExamProgress progress = validProgress();
    progress.timeLeftMs = 0;
    const FakeClock clock;
    std::optional<MockExam> resumed = MockExam::restore(progress.toBytes(), clock.clock());

    QVERIFY(resumed);
    // No time left makes the restored exam hand in at once; 0.5 of the paper's 2 points scales to
    // 25, below the pass mark of 80.
    QVERIFY(resumed->handInIfTimeIsUp());
    // The true/false question's "正确", shown first, was ticked: half a point of two.
    QCOMPARE(resumed->outcome()->resultText, std::string("得分25分, 不合格"));
}

void TestExamSnapshot::handedInExamHasNoSnapshot()
{
    const FakeClock clock;
    std::optional<MockExam> exam = MockExam::start({fiveOptionQuestion(1, "甲")}, {}, "安全管理", clock.clock());
    exam->handIn();

    // An empty snapshot leaves nothing to resume.
    QCOMPARE(exam->snapshot(), std::string());
}

void TestExamSnapshot::refusesDamagedSnapshots_data()
{
    QTest::addColumn<std::string>("snapshot");

    const std::string valid = validProgress().toBytes();
    QTest::newRow("empty") << std::string();
    QTest::newRow("foreign bytes") << std::string("剩余 120:00, 不是考试");
    QTest::newRow("another magic") << withByte(valid, 0, 'X');
    // A version byte of 4 is refused.
    QTest::newRow("a later version") << withByte(valid, 5, 4);
    // Version 1 bytes read by the version 2 layout must not pass.
    QTest::newRow("version 1 bytes claiming version 2") << withByte(snapshotOfVersion1(), 5, 2);
    QTest::newRow("an unknown paper mode") << withByte(valid, paperModeAt, 2);
    // The forecast's presence byte must be 0 or 1; validProgress has none, so it held 0.
    QTest::newRow("a forecast neither there nor not") << withByte(valid, forecastAt, 2);
    // pointHalves counts half points: 0 is no points, 201 is 100.5.
    QTest::newRow("no points") << damaged([](ExamProgress& p) { p.questions[0].pointHalves = 0; });
    QTest::newRow("above 100 points") << damaged([](ExamProgress& p) { p.questions[0].pointHalves = 201; });
    QTest::newRow("an option shown twice") << damaged([](ExamProgress& p) { p.questions[0].order = {0, 0}; });
    QTest::newRow("an option not shown") << damaged([](ExamProgress& p) { p.questions[0].order = {1}; });
    // These counts add up to three questions while the paper has two.
    QTest::newRow("counts that do not hold the questions") << damaged([](ExamProgress& p) {
        p.composition.counts = {1, 1, 1};
    });
    // These counts add up to two, matching the paper, so only the negative count is refused.
    QTest::newRow("a negative count") << damaged([](ExamProgress& p) { p.composition.counts = {-1, 3, 0}; });
    // The multiple choice type has no questions, yet its points are still checked.
    QTest::newRow("type points above 100") << damaged([](ExamProgress& p) { p.composition.pointHalves[2] = 201; });
    QTest::newRow("a byte too many") << valid + '\0';
    QTest::newRow("no question") << damaged([](ExamProgress& p) { p.questions.clear(); });
    // With two questions the current index runs from 0 to 1.
    QTest::newRow("current past the last") << damaged([](ExamProgress& p) { p.current = 2; });
    QTest::newRow("current below the first") << damaged([](ExamProgress& p) { p.current = -1; });
    // The limit is settings.minutes, one minute here.
    QTest::newRow("more time left than the limit") << damaged([](ExamProgress& p) { p.timeLeftMs = 60'001; });
    QTest::newRow("negative time left") << damaged([](ExamProgress& p) { p.timeLeftMs = -1; });
    QTest::newRow("no minute") << damaged([](ExamProgress& p) { p.settings.minutes = 0; });
    QTest::newRow("beyond the longest time") << damaged([](ExamProgress& p) { p.settings.minutes = 601; });
    QTest::newRow("pass mark above 100") << damaged([](ExamProgress& p) { p.settings.passMark = 101; });
    QTest::newRow("pass mark below 0") << damaged([](ExamProgress& p) { p.settings.passMark = -1; });
    // Question 0 has two options, so box 3 (0b100) has none.
    QTest::newRow("tick on a box without an option") << damaged([](ExamProgress& p) { p.questions[0].ticks = 0b100; });
}

void TestExamSnapshot::refusesDamagedSnapshots()
{
    QFETCH(std::string, snapshot);

    // The valid bytes must restore, so a refused row fails for its damage alone.
    QVERIFY(MockExam::restore(validProgress().toBytes()));
    QVERIFY(!MockExam::restore(snapshot));
}

void TestExamSnapshot::refusesEverySnapshotCutShort()
{
    for (const std::string& valid : {validProgress().toBytes(), snapshotOfVersion1()}) {
        QVERIFY(MockExam::restore(valid));
        // Every proper prefix, from empty to one byte short, must be refused; the message names
        // the length that was accepted.
        for (size_t length = 0; length < valid.size(); ++length)
            QVERIFY2(!MockExam::restore(valid.substr(0, length)), qPrintable(QString::number(length)));
    }
}

// Builds main to run the tests without creating a Qt application object.
QTEST_APPLESS_MAIN(TestExamSnapshot)
#include "TestExamSnapshot.moc"
