/*
 * Checks which questions are due for review and how many new ones a day brings. statesAfter
 * replays answers oldest first through MemoryModel::reviewed against a fixed noon. ruleOf turns a
 * daily setting and an exam offset in days into a NewQuestionRule. The results of dueReviewOrder
 * and reviewPlan are compared field by field, and writesThePlan checks the summary sentence built
 * from a plan.
 */
#include "GbkPrinting.h"

#include "record/DueReview.h"
#include "record/ReviewPlan.h"

#include <QDateTime>
#include <QTest>

#include <climits>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <vector>

using namespace lunvexa;

namespace {

constexpr std::int64_t minuteMs = 60 * 1000;
constexpr int hour = 60;
constexpr int day = 24 * hour;
// Sentinel for no exam date; every real offset, even a past one, is a usable number, so the lowest
// int stands apart.
constexpr int noExam = INT_MIN;

// An answer to the question at an index of the list, a number of minutes before now.
struct Answer
{
    // An index into the question list rather than a text, so rows can name a duplicate by its
    // position.
    int question = 0;
    bool right = true;
    int minutesAgo = 0;
};
using Answers = std::vector<Answer>;
using Indexes = std::vector<int>;
using Chart = std::array<int, ReviewPlan::chartDays>;

// The fake clock: noon, local time.
std::int64_t nowMs()
{
    // At noon, 12 * hour minutes ago is exactly midnight, the start of today.
    return QDateTime(QDate(2026, 3, 10), QTime(12, 0)).toMSecsSinceEpoch();
}

// The answers given oldest first.
MemoryStates statesAfter(const MemoryModel& model, const Texts& questions, const Answers& answers)
{
    MemoryStates states;
    for (const Answer& answer : answers) {
        // States are keyed by text, so two places holding one text share a state; the first answer
        // starts from a default state.
        MemoryState& state = states[questions[static_cast<size_t>(answer.question)]];
        state = model.reviewed(state, answer.right, nowMs() - answer.minutesAgo * minuteMs);
    }
    return states;
}

NewQuestionRule ruleOf(int perDay, int examInDays)
{
    // There is no exam date unless an offset is given; the offset counts days from the fake today.
    NewQuestionRule rule {perDay, {}};
    if (examInDays != noExam)
        rule.examDate = QDate(2026, 3, 10).addDays(examInDays);
    return rule;
}

Texts questionsNamed(int count)
{
    Texts questions;
    for (int index = 0; index < count; ++index)
        questions.push_back("题" + std::to_string(index));
    return questions;
}

} // namespace

namespace lunvexa {
// Found by argument-dependent lookup when QCOMPARE prints a ReviewPlan; prints the exam distance
// or -, then the counts, then each day of the chart.
char* toString(const ReviewPlan& plan)
{
    std::ostringstream out;
    out << "exam in " << (plan.daysToExam ? std::to_string(*plan.daysToExam) : "-") << ", due " << plan.dueNow
        << ", new " << plan.newToday << " of " << plan.newPerDay << ", chart";
    for (const int due : plan.duePerDay)
        out << ' ' << due;
    return qstrdup(out.str().c_str());
}
} // namespace lunvexa

Q_DECLARE_METATYPE(Answers)
Q_DECLARE_METATYPE(Indexes)
Q_DECLARE_METATYPE(ReviewPlan)

class TestDueReview final : public QObject
{
    Q_OBJECT

private slots:
    void ordersDueThenNew_data();
    void ordersDueThenNew();
    void plansTheDays_data();
    void plansTheDays();
    void writesThePlan();
};

void TestDueReview::ordersDueThenNew_data()
{
    QTest::addColumn<Texts>("questions");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("perDay");
    QTest::addColumn<int>("examInDays");
    QTest::addColumn<Indexes>("order");
    QTest::addColumn<int>("dueCount");
    QTest::addColumn<int>("newPerDay");

    const Texts five = questionsNamed(5);
    const Texts ten = questionsNamed(10);
    QTest::newRow("nothing answered: new ones in bank order up to the day's limit")
        << five << Answers() << 3 << noExam << Indexes {0, 1, 2} << 0 << 3;
    // The bank caps the list at five questions, but newPerDay still reports the setting of 20.
    QTest::newRow("a limit above the bank") << five << Answers() << 20 << noExam << Indexes {0, 1, 2, 3, 4} << 0 << 20;
    // Recall now: 3 wrong 3 days ago 66%, 1 right 10 days ago 77%, 0 right yesterday 95% (not due).
    QTest::newRow("due first, the lowest recall first, then new")
        << five << Answers {{1, true, 10 * day}, {3, false, 3 * day}, {0, true, day}} << 1 << noExam
        << Indexes {3, 1, 2} << 2 << 1;
    // Question 0, first answered an hour ago, used one of the two slots, which leaves only
    // question 1.
    QTest::newRow("new less those first answered today")
        << five << Answers {{0, true, hour}} << 2 << noExam << Indexes {1} << 0 << 2;
    QTest::newRow("the day's new ones answered: due ones only")
        << five << Answers {{3, false, 3 * day}, {0, true, 30}, {1, true, 20}} << 2 << noExam << Indexes {3} << 1 << 2;
    QTest::newRow("nothing due and the day's new ones answered: nothing")
        << five << Answers {{0, true, 30}} << 1 << noExam << Indexes() << 0 << 1;
    // 12 hours and 1 minute before noon falls on the previous day, so today's slot is still free.
    QTest::newRow("answered a minute before midnight is not new today")
        << five << Answers {{0, true, 12 * hour + 1}} << 1 << noExam << Indexes {1} << 0 << 1;
    QTest::newRow("answered at midnight is new today")
        << five << Answers {{0, true, 12 * hour}} << 1 << noExam << Indexes() << 0 << 1;
    // The second 甲, at index 2, is skipped, because only first places are listed.
    QTest::newRow("a question standing twice counts at its first place")
        << Texts {"甲", "乙", "甲", "丙"} << Answers() << 20 << noExam << Indexes {0, 1, 3} << 0 << 20;
    // The answer to index 2 lands on the text 甲, which then becomes due and is listed at index 0.
    QTest::newRow("a question standing twice, answered")
        << Texts {"甲", "乙", "甲", "丙"} << Answers {{2, false, 3 * day}} << 20 << noExam << Indexes {0, 1, 3} << 1
        << 20;
    // 10 unanswered over the 3 days up to a week before the exam: 4 a day.
    QTest::newRow("raised for an exam in 9 days") << ten << Answers() << 1 << 9 << Indexes {0, 1, 2, 3} << 0 << 4;
    // The rate counts the 10 questions unanswered at the start of the day, so it stays at 4; two
    // were used, leaving questions 2 and 3.
    QTest::newRow("raised by those unanswered at the start of the day")
        << ten << Answers {{0, true, 30}, {1, false, 20}} << 1 << 9 << Indexes {2, 3} << 0 << 4;
    // Two days remain before the one-week mark, so 10 / 2 = 5 a day.
    QTest::newRow("an exam in 8 days: over 2 days") << ten << Answers() << 1 << 8 << Indexes {0, 1, 2, 3, 4} << 0 << 5;
    // Within a week of the exam, every unanswered question is new today.
    QTest::newRow("an exam in a week: all of them today")
        << ten << Answers() << 1 << 7 << Indexes {0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << 0 << 10;
    QTest::newRow("an exam today: all of them today")
        << ten << Answers() << 1 << 0 << Indexes {0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << 0 << 10;
    // A past exam is ignored and the setting of 1 applies.
    QTest::newRow("an exam passed: the setting") << ten << Answers() << 1 << -1 << Indexes {0} << 0 << 1;
    // 30 days leave 23 before the week mark, so the exam needs only 1 a day, and the larger
    // setting of 3 wins.
    QTest::newRow("the setting above what the exam needs")
        << ten << Answers() << 3 << 30 << Indexes {0, 1, 2} << 0 << 3;
}

void TestDueReview::ordersDueThenNew()
{
    QFETCH(Texts, questions);
    QFETCH(Answers, answers);
    QFETCH(int, perDay);
    QFETCH(int, examInDays);
    QFETCH(Indexes, order);
    QFETCH(int, dueCount);
    QFETCH(int, newPerDay);

    const MemoryModel model;
    const std::vector<std::string_view> views(questions.begin(), questions.end());
    const DueReviewOrder due
        = dueReviewOrder(model, views, statesAfter(model, questions, answers), nowMs(), ruleOf(perDay, examInDays));
    QCOMPARE(due.questions, order);
    QCOMPARE(due.dueCount, dueCount);
    QCOMPARE(due.newPerDay, newPerDay);
}

void TestDueReview::plansTheDays_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("examInDays");
    QTest::addColumn<ReviewPlan>("plan");

    // The fields are days to the exam, due now, new today, new per day and the due chart; with no
    // exam, the setting of 2 fills both new counts.
    QTest::newRow("nothing answered, no exam date") << Answers() << noExam << ReviewPlan {{}, 0, 2, 2, {}};
    // An exam today makes all seven unanswered questions new today.
    QTest::newRow("an exam today") << Answers() << 0 << ReviewPlan {0, 0, 7, 7, {}};
    // A past exam shows no distance and falls back to the setting.
    QTest::newRow("an exam passed") << Answers() << -3 << ReviewPlan {{}, 0, 2, 2, {}};
    // Due: 1 and 2 already (today), 0 tomorrow evening, 3 on the 13th day from now, 4 on the 14th
    // (beyond the chart). The two unanswered spread over the 14 days up to a week before the exam.
    QTest::newRow("due ones over the next 14 days") << Answers {{0, true, day}, {1, true, 10 * day},
        {2, false, 3 * day}, {3, true, 4 * day}, {3, true, day}, {4, true, 3 * day},
        {4, true, 0}} << 20 << ReviewPlan {20, 2, 2, 2, Chart {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
}

void TestDueReview::plansTheDays()
{
    QFETCH(Answers, answers);
    QFETCH(int, examInDays);
    QFETCH(ReviewPlan, plan);

    const MemoryModel model;
    const Texts questions = questionsNamed(7);
    const std::vector<std::string_view> views(questions.begin(), questions.end());
    // The daily setting is 2 in every row.
    QCOMPARE(reviewPlan(model, views, statesAfter(model, questions, answers), nowMs(), ruleOf(2, examInDays)), plan);
}

void TestDueReview::writesThePlan()
{
    // The sentence uses the new-today count, not the per-day setting: {{}, 0, 3, 20} reads 新题3题,
    // and without an exam the distance part is left out.
    QCOMPARE(reviewPlanText({12, 5, 20, 20, {}}), std::string("距考试12天, 今天待复习5题, 新题20题"));
    QCOMPARE(reviewPlanText({{}, 0, 3, 20, {}}), std::string("今天待复习0题, 新题3题"));
}

QTEST_GUILESS_MAIN(TestDueReview)
#include "TestDueReview.moc"
