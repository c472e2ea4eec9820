/*
 * Checks that each answer written through LearningRecord leaves the memory states and recall
 * calibration that the model's own steps give, read back with RecordMemory::read after the record
 * is reopened. The expected values come from replaying the same answers through
 * CandidateMemory::noteAnswer in memory, so the tests check agreement with the model rather than
 * fixed numbers. One test builds a version-2 record by hand with raw SQL and checks that opening
 * it derives the states from its stored answers while keeping its answers and exam results. init
 * gives each test a fresh folder, and initTestCase sets the time zone once before any test.
 */
#include "RecordPrinting.h"
#include "SqlText.h"

#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/RecordExams.h"
#include "record/RecordMemory.h"
#include "record/RecordSchema.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

using namespace lunvexa;
using namespace std::string_literals;

namespace {

constexpr std::int64_t minuteMs = 60 * 1000;
// Offsets are counted in minutes, so day is 1440 and 2 * day is two days later.
constexpr int day = 24 * 60;

// An answer some minutes after the first, in practice or in a mock exam; the number and the options
// are those of the bank that held the question.
struct Answer
{
    // memoryAfter keys memory only by this text and ignores number, so one text answered in two
    // banks is expected to share one state.
    std::string question;
    bool right = true;
    int minutes = 0;
    AnswerPlace place = AnswerPlace::practice;
    std::string number = "1";
};
using Answers = std::vector<Answer>;

// A fixed local moment keeps runs repeatable; it is read in the zone that initTestCase sets.
std::int64_t startMs()
{
    return QDateTime(QDate(2026, 3, 2), QTime(9, 0)).toMSecsSinceEpoch();
}

std::int64_t momentOf(const Answer& answer)
{
    return startMs() + answer.minutes * minuteMs;
}

// What the memory is after the answers, in their order, by the model's own steps.
CandidateMemory memoryAfter(const Answers& answers)
{
    // The record's states are compared with this default-weighted model's, so both must use the
    // same weights.
    const MemoryModel model;
    CandidateMemory memory;
    for (const Answer& answer : answers)
        memory.noteAnswer(model, answer.question, answer.right, momentOf(answer));
    return memory;
}

// The answers recorded through the record's queue, each at its moment.
void record(const QString& folder, const Answers& answers)
{
    std::atomic<std::int64_t> now = startMs();
    // The record takes its time from this lambda, so setting now before each write stamps that
    // answer with its own moment.
    LearningRecord record(folder, {}, [&now] { return now.load(); });
    for (const Answer& answer : answers) {
        now = momentOf(answer);
        const QuestionRow row {answer.number, answer.question, "对     错", "对"};
        record.write(RecordAnswers::add, {"安全管理", row, answer.right ? "对" : "错", answer.right, answer.place});
        // Flushing after each write stores the answer before the clock moves on to the next one.
        record.flush();
    }
}

// The bytes as an SQL BLOB literal, so they are kept as the record keeps its texts.
std::string blobLiteral(const std::string& bytes)
{
    std::string literal = "X'";
    // Each byte becomes two uppercase hex digits, high nibble first: a byte of 0xE9 gives "E9".
    for (const unsigned char byte : bytes) {
        const char* digits = "0123456789ABCDEF";
        literal += digits[byte >> 4];
        literal += digits[byte & 0xF];
    }
    return literal + "'";
}

} // namespace

Q_DECLARE_METATYPE(Answers)

namespace QTest {
// This lets QCOMPARE print whole state sets on failure. Precision 17 shows doubles that differ
// only in their last bits, and sorting makes the output independent of the container's order.
template <> char* toString(const MemoryStates& states)
{
    std::vector<std::string> lines;
    for (const auto& [question, state] : states) {
        std::ostringstream line;
        line.precision(17);
        line << question << ": stability " << state.stability << ", difficulty " << state.difficulty << ", last "
             << state.lastReviewMs << ", first " << state.firstReviewMs << ", reviews " << state.reviews
             << (state.firstRight ? ", first right" : ", first wrong");
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    return toString(lines);
}

template <> char* toString(const RecallCalibration::Bins& bins)
{
    std::vector<std::string> lines;
    for (size_t bin = 0; bin < bins.size(); ++bin) {
        // Only bins that hold something are listed, which keeps a failure message short.
        if (bins[bin].answers != 0 || bins[bin].right != 0)
            lines.push_back(std::to_string(bin) + ": " + std::to_string(bins[bin].right) + " right of "
                + std::to_string(bins[bin].answers));
    }
    return toString(lines);
}
} // namespace QTest

// The memory states and the calibration as the record keeps them with each answer.
class TestRecordMemory final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void notesThePredictionBeforeTheReview();
    void keepsTheMemoryOfEachAnswer_data();
    void keepsTheMemoryOfEachAnswer();
    void upgradesARecordOfAnEarlierVersion();

private:
    QString folder() const { return m_dir->path(); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRecordMemory::initTestCase()
{
    // Local days start at 16:00 UTC here, so a day counted in UTC would show.
    qputenv("TZ", "CST-8");
    // tzset makes the C library read the new TZ now; in the POSIX form "CST-8" the zone is eight
    // hours ahead of UTC.
    tzset();
}

void TestRecordMemory::init()
{
    // Replacing the pointer removes the previous test's directory, so no record carries over
    // between tests.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRecordMemory::notesThePredictionBeforeTheReview()
{
    const MemoryModel model;
    MemoryState state;
    RecallCalibration calibration;
    // noteReview updates state and calibration in place.
    noteReview(model, state, calibration, true, startMs());
    // A first answer has no prediction to bear out.
    QCOMPARE(calibration.bins(), RecallCalibration::Bins());
    QCOMPARE(state, model.reviewed(MemoryState(), true, startMs()));

    const MemoryState before = state;
    // Ten days in milliseconds: 10 × 1440 minutes × 60000.
    const std::int64_t later = startMs() + 10 * day * minuteMs;
    noteReview(model, state, calibration, false, later);
    RecallCalibration::Bins expected {};
    // The prediction is the recall of the state before the review, and its bin is that recall
    // times binCount, rounded down.
    expected[static_cast<size_t>(model.recall(before, later) * RecallCalibration::binCount)] = {1, 0};
    QCOMPARE(calibration.bins(), expected);
    QCOMPARE(state, model.reviewed(before, false, later));
}

void TestRecordMemory::keepsTheMemoryOfEachAnswer_data()
{
    QTest::addColumn<Answers>("answers");

    QTest::newRow("a first answer right") << Answers {{"题一", true, 0}};
    QTest::newRow("a first answer wrong") << Answers {{"题一", false, 0}};
    QTest::newRow("answers of a mock exam")
        << Answers {{"题一", true, 0, AnswerPlace::exam}, {"题一", false, 3 * day, AnswerPlace::exam}};
    QTest::newRow("again on the same day") << Answers {{"题一", false, 0}, {"题一", true, 10}, {"题一", true, 30}};
    QTest::newRow("questions apart") << Answers {{"题一", true, 0}, {"题二", false, 5}, {"题一", false, 2 * day},
        {"题二", true, 2 * day + 1}, {"题一", true, 9 * day}};
    QTest::newRow("one question text in two banks") << Answers {
        {"题一", true, 0, AnswerPlace::practice, "1"}, {"题一", false, 4 * day, AnswerPlace::practice, "17"}};
}

// Each answer, practice or exam, leaves its mark in the record as the model makes it, kept over a
// restart.
void TestRecordMemory::keepsTheMemoryOfEachAnswer()
{
    QFETCH(Answers, answers);
    record(folder(), answers);

    // A fresh LearningRecord on the same folder shows that the states were stored, not only held
    // in memory.
    LearningRecord reopened(folder());
    const CandidateMemory kept = reopened.read(RecordMemory::read);
    const CandidateMemory expected = memoryAfter(answers);
    QCOMPARE(kept.states, expected.states);
    QCOMPARE(kept.calibration.bins(), expected.calibration.bins());
}

// A record of the version before the memory states gets them from its answers, and keeps everything
// it held.
void TestRecordMemory::upgradesARecordOfAnEarlierVersion()
{
    const Answers answers = {{"题一", true, 0}, {"题二", false, 3}, {"题一", false, 2 * day}, {"题二", true, 2 * day},
        {"题一", true, 2 * day + 20}, {"题三", false, 5 * day}};
    const QString path = LearningRecord::databasePath(folder());
    // Running only the first two migration steps leaves the schema of the version before the
    // memory states.
    for (int step = 0; step < 2; ++step)
        QCOMPARE(runSql(path, recordMigrationSteps()[static_cast<size_t>(step)]), ""s);
    // Setting user_version to 2 makes the record treat this database as that earlier version when
    // it opens it.
    std::string fill = "PRAGMA user_version=2; INSERT INTO questions(id, question) VALUES(1, " + blobLiteral("题一")
        + "), (2, " + blobLiteral("题二") + "), (3, " + blobLiteral("题三") + ");";
    for (const Answer& answer : answers) {
        // Ids match the question rows inserted above: 题一 is 1, 题二 is 2, 题三 is 3.
        const std::string id = answer.question == "题一" ? "1" : answer.question == "题二" ? "2" : "3";
        fill += "INSERT INTO answers(answered_at, question_id, correct, place, category, number, options, answer, "
                "ticked) VALUES("
            + std::to_string(momentOf(answer)) + ", " + id + ", " + (answer.right ? "1" : "0")
            + ", 0, X'', X'31', X'', X'', X'');";
    }
    fill += "INSERT INTO exam_results(finished_at, category, question_count, right_count, score_text, passed, "
            "pass_mark, seconds_used) VALUES(5, "
        + blobLiteral("安全管理") + ", 100, 86, " + blobLiteral("86") + ", 1, 80, 3600);";
    QCOMPARE(runSql(path, fill.c_str()), ""s);

    LearningRecord record(folder());
    // Opening and reading upgrades the record, which must replay the stored answers into the same
    // states and calibration bins as memoryAfter.
    const CandidateMemory upgraded = record.read(RecordMemory::read);
    const CandidateMemory expected = memoryAfter(answers);
    QCOMPARE(upgraded.states, expected.states);
    QCOMPARE(upgraded.calibration.bins(), expected.calibration.bins());
    // The exam result written straight into the old table must come through the upgrade.
    QCOMPARE(record.read(RecordExams::results),
        (std::vector<RecordedExamResult> {
            {5, {"安全管理", 100, 86, "86", true, 80, 3600, {false, {}, {2, 2, 2}, 172, 200}}}}));
    // Flushing before the raw count lets the upgrade's writes land first; the count then shows no
    // answer was added or dropped.
    record.flush();
    QCOMPARE(runSql(path, "SELECT count(*) FROM answers"), std::to_string(answers.size()));
    // After the upgrade the record carries the current schema version.
    QCOMPARE(runSql(path, "PRAGMA user_version"), std::to_string(recordSchemaVersion()));
}

QTEST_GUILESS_MAIN(TestRecordMemory)
#include "TestRecordMemory.moc"
