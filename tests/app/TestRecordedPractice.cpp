#include "GbkPrinting.h"
#include "SqlText.h"

#include "app/RecordedPractice.h"
#include "app/RememberedStudyPlan.h"
#include "bank/QuestionTable.h"
#include "practice/RandomSource.h"
#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/RecordWrongAnswers.h"
#include "record/WrongAnswerList.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace lunvexa;
using namespace std::string_literals;

namespace {

const QuestionRow first {"1", "问题一", "甲     乙", "甲"};
const QuestionRow second {"2", "问题二", "A     B     C", "B|C"};
const QuestionRow third {"3", "问题三", "对     错", "对"};

using Candidates = std::vector<std::string_view>;

constexpr std::int64_t dayMs = 24 * 60 * 60 * 1000;

// Practice on a record, with its wrong-answer list, both by the clock given.
struct PracticeOnRecord
{
    QuestionTable wrongTable {QuestionTable::Layout::Standard};
    WrongAnswerList wrongAnswers;
    RecordedPractice practice;

    explicit PracticeOnRecord(LearningRecord& record, LearningRecord::Clock clock = LearningRecord::systemClock)
        : wrongAnswers(wrongTable, record)
        , practice(record, wrongAnswers, std::move(clock))
    {
    }
};

// The fake clock: noon, local time, and as many days later as the test moves it.
struct TestClock
{
    std::atomic<std::int64_t> nowMs = QDateTime(QDate(2026, 3, 2), QTime(12, 0)).toMSecsSinceEpoch();

    LearningRecord::Clock clock()
    {
        return [this] { return nowMs.load(); };
    }
};

using DuePick = DueReviewPicker::Pick;
const Candidates threeQuestions {first.question, second.question, third.question};

} // namespace

namespace lunvexa {
char* toString(const DueReviewPicker::Pick& pick)
{
    return qstrdup(("index " + std::to_string(pick.index) + ", " + std::to_string(pick.left) + " left").c_str());
}
} // namespace lunvexa

// Practice as the learning record sees it, on a record in a temporary folder.
class TestRecordedPractice final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordsEachAnswerWithTheCategoryImported();
    void ranksByTheRecordsStandings();
    void ranksThisRunsAnswersAtOnce();
    void readsTheStandingsAgainAfterAnImport();
    void keepsThisRunsAnswersWithoutARecord();
    void picksTheDueReviewsByTheClock();
    void readsTheMemoryAgainAfterAnImport();

private:
    // The record's answers, oldest first: "category:number:question:options:answer:ticked:correct:place;".
    std::string recordedAnswers() const;
    void answerRightThreeTimes(RecordedPractice& practice, const QuestionRow& question);

    std::unique_ptr<QTemporaryDir> m_dir;
    RandomSource m_random {[] { return 7u; }};
};

void TestRecordedPractice::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestRecordedPractice::cleanup()
{
    m_dir.reset();
}

std::string TestRecordedPractice::recordedAnswers() const
{
    return runSql(LearningRecord::databasePath(m_dir->path()),
        "SELECT group_concat(category || ':' || number || ':' || question || ':' || options || ':' || answer || ':'"
        " || ticked || ':' || correct || ':' || place || ';', '')"
        " FROM (SELECT * FROM answers JOIN questions ON questions.id = question_id ORDER BY answers.id)");
}

void TestRecordedPractice::answerRightThreeTimes(RecordedPractice& practice, const QuestionRow& question)
{
    for (int time = 0; time < 3; ++time)
        practice.answerJudged(question, question.answer, true);
}

void TestRecordedPractice::recordsEachAnswerWithTheCategoryImported()
{
    LearningRecord record(m_dir->path());
    PracticeOnRecord on(record);
    RecordedPractice& practice = on.practice;
    practice.categoryImported("安全管理");
    practice.answerJudged(first, "甲", true);
    practice.answerJudged(second, "A|B", false);
    practice.categoryImported("已答错题");
    practice.answerJudged(second, "B", false);
    // A mock exam's answers take the same way, with the exam's category.
    practice.recordAnswer({"法律法规", third, "错", false, AnswerPlace::exam});
    practice.recordAnswer({"法律法规", first, "甲", true, AnswerPlace::exam});
    record.flush();

    QCOMPARE(recordedAnswers(),
        "安全管理:1:问题一:甲     乙:甲:甲:1:0;"
        "安全管理:2:问题二:A     B     C:B|C:A|B:0:0;"
        "已答错题:2:问题二:A     B     C:B|C:B:0:0;"
        "法律法规:3:问题三:对     错:对:错:0:1;"
        "法律法规:1:问题一:甲     乙:甲:甲:1:1;"s);
    // The wrong ones, in the list shown and in the record's copy alike.
    QCOMPARE(on.wrongTable.rows(), Rows({second, second, third}));
    QCOMPARE(record.read(RecordWrongAnswers::list), Rows({second, second, third}));
}

void TestRecordedPractice::ranksByTheRecordsStandings()
{
    {
        LearningRecord earlier(m_dir->path());
        for (int time = 0; time < 3; ++time)
            earlier.write(RecordAnswers::add, {"安全管理", first, first.answer, true});
        earlier.write(RecordAnswers::add, {"安全管理", second, "A", false});
    }
    LearningRecord record(m_dir->path());
    PracticeOnRecord on(record);
    RecordedPractice& practice = on.practice;
    practice.categoryImported("安全管理");

    // Known three times in a row goes behind answered wrong last and never answered.
    QCOMPARE(practice.pickWeakest(Candidates {first.question, second.question}, m_random), 1);
    QCOMPARE(practice.pickWeakest(Candidates {third.question, first.question}, m_random), 0);
}

void TestRecordedPractice::ranksThisRunsAnswersAtOnce()
{
    LearningRecord record(m_dir->path());
    PracticeOnRecord on(record);
    RecordedPractice& practice = on.practice;
    practice.categoryImported("安全管理");
    QVERIFY(practice.pickWeakest(Candidates {first.question, second.question}, m_random) >= 0);

    // The standings were read before these answers: they count without being read again.
    answerRightThreeTimes(practice, first);
    QCOMPARE(practice.pickWeakest(Candidates {first.question, second.question}, m_random), 1);
    practice.answerJudged(first, "乙", false);
    answerRightThreeTimes(practice, second);
    QCOMPARE(practice.pickWeakest(Candidates {second.question, first.question}, m_random), 1);
}

void TestRecordedPractice::readsTheStandingsAgainAfterAnImport()
{
    LearningRecord record(m_dir->path());
    PracticeOnRecord on(record);
    RecordedPractice& practice = on.practice;
    practice.categoryImported("安全管理");
    QCOMPARE(practice.pickWeakest(Candidates {first.question}, m_random), 0);
    practice.answerJudged(second, second.answer, true);

    // Answers recorded elsewhere (the mock exam) count once an import has read the standings again.
    for (int time = 0; time < 3; ++time)
        record.write(RecordAnswers::add, {"安全管理", first, first.answer, true, AnswerPlace::exam});
    QCOMPARE(practice.pickWeakest(Candidates {first.question, second.question}, m_random), 0);
    practice.categoryImported("安全管理");
    QCOMPARE(practice.pickWeakest(Candidates {first.question, second.question}, m_random), 1);
}

void TestRecordedPractice::keepsThisRunsAnswersWithoutARecord()
{
    // A folder in the database file's place: the record cannot be opened, even by root.
    QVERIFY(
        QDir(m_dir->path()).mkdir(QDir(m_dir->path()).relativeFilePath(LearningRecord::databasePath(m_dir->path()))));
    LearningRecord record(m_dir->path());
    QVERIFY(!record.isAvailable());
    PracticeOnRecord on(record);
    RecordedPractice& practice = on.practice;
    practice.categoryImported("安全管理");
    answerRightThreeTimes(practice, first);

    practice.categoryImported("安全管理");
    QCOMPARE(practice.pickWeakest(Candidates {first.question, second.question}, m_random), 1);
}

// The order "到期复习" by the record's memory, this run's answers, the rule chosen and the clock.
void TestRecordedPractice::picksTheDueReviewsByTheClock()
{
    TestClock time;
    LearningRecord record(m_dir->path(), {}, time.clock());
    record.write(RecordAnswers::add, {"安全管理", first, first.answer, true});
    time.nowMs += 10 * dayMs;
    PracticeOnRecord on(record, time.clock());
    RecordedPractice& practice = on.practice;
    practice.categoryImported("安全管理");

    // Due after ten days, before the two never answered.
    QCOMPARE(practice.pickDue(threeQuestions), (DuePick {0, 2}));
    practice.answerJudged(first, first.answer, true);
    QCOMPARE(practice.pickDue(threeQuestions), (DuePick {1, 1}));
    practice.setNewQuestionRule({1, {}});
    QCOMPARE(practice.pickDue(threeQuestions), (DuePick {1, 0}));
    // Wrong: due again within hours, and today's one new question is used up.
    practice.answerJudged(second, "A", false);
    QCOMPARE(practice.pickDue(threeQuestions), (DuePick {-1, 0}));
    time.nowMs += dayMs / 4;
    QCOMPARE(practice.pickDue(threeQuestions), (DuePick {1, 0}));
    practice.answerJudged(second, second.answer, true);
    QCOMPARE(practice.pickDue(threeQuestions), (DuePick {-1, 0}));
    // The next day brings a new question again.
    time.nowMs += dayMs;
    QCOMPARE(practice.pickDue(Candidates {first.question, third.question}), (DuePick {1, 0}));
}

void TestRecordedPractice::readsTheMemoryAgainAfterAnImport()
{
    TestClock time;
    LearningRecord record(m_dir->path(), {}, time.clock());
    PracticeOnRecord on(record, time.clock());
    RecordedPractice& practice = on.practice;
    practice.categoryImported("安全管理");
    QCOMPARE(practice.pickDue(threeQuestions), (DuePick {0, 2}));

    // Answers and choices recorded elsewhere (the mock exam, the page) count once an import has read
    // the memory again.
    record.write(RecordAnswers::add, {"安全管理", first, first.answer, true, AnswerPlace::exam});
    RememberedStudyPlan::keepNewPerDay(record, 1);
    QCOMPARE(practice.pickDue(threeQuestions), (DuePick {0, 2}));
    practice.categoryImported("安全管理");
    QCOMPARE(practice.pickDue(threeQuestions), (DuePick {-1, 0}));
}

QTEST_GUILESS_MAIN(TestRecordedPractice)
#include "TestRecordedPractice.moc"
