/*
 * Tests a running mock exam. It covers refusing inconsistent papers, judging answers by option
 * texts, scoring in half points to one decimal, the pass mark, marks for the review, grid states,
 * navigation, the range of boxes that can be ticked, and the countdown against a FakeClock.
 * startExam builds a paper of five-option questions from Given entries, sets each question's
 * points, and starts the exam on the fake clock. It then ticks boxes question by question through
 * goTo and returns to the first question. Tests then advance clock.now and hand in; after hand-in
 * the clock and the answers stay frozen.
 */
#include "GbkPrinting.h"

#include "ExamFixture.h"
#include "exam/MockExam.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

using namespace lunvexa;

using lunvexa::ExamSettings;
using lunvexa::MockExam;

namespace {

// One question: its stored answer, the boxes ticked and what it is worth.
struct Given
{
    // The stored answer: option texts joined by "|", in any order.
    std::string answer;
    // Box numbers to tick, counted from 1.
    QList<int> ticks;
    // The question's value in half points.
    int pointHalves = PaperComposition::onePoint;
};
using Answers = std::vector<Given>;

// right questions answered right, then wrong ones answered with another option.
Answers mix(int right, int wrong)
{
    // Right questions tick box 1, which shows 甲, the stored answer. Wrong ones tick box 2, another
    // option.
    Answers answers(static_cast<size_t>(right), Given {"甲", {1}});
    answers.insert(answers.end(), static_cast<size_t>(wrong), Given {"甲", {2}});
    return answers;
}

// The expected judgement list for mix(right, wrong): right times true, then wrong times false.
QList<bool> rights(int right, int wrong)
{
    QList<bool> list(right, true);
    list.append(QList<bool>(wrong, false));
    return list;
}

MockExam startExam(const Answers& answers, const FakeClock& clock, ExamSettings settings = {})
{
    Rows rows;
    for (const Given& given : answers)
        rows.push_back(fiveOptionQuestion(static_cast<int>(rows.size()) + 1, given.answer));
    ExamPaper paper = randomPaper(std::move(rows));
    for (size_t index = 0; index < answers.size(); ++index)
        paper.questions[index].pointHalves = answers[index].pointHalves;
    std::optional<MockExam> exam = MockExam::start(std::move(paper), settings, "安全管理", clock.clock());
    Q_ASSERT(exam);
    for (int index = 0; index < exam->questionCount(); ++index) {
        // setTicked acts on the current question, so the exam must move to each question before
        // its boxes are ticked.
        exam->goTo(index);
        for (const int box : answers[static_cast<size_t>(index)].ticks)
            exam->setTicked(box, true);
    }
    // Returns to the first question, so every test starts at index 0.
    exam->goTo(0);
    return std::move(*exam);
}

// The grid as letters: Unanswered, Answered, Flagged, Right, Wrong.
std::string gridText(const MockExam& exam)
{
    std::string grid;
    for (int index = 0; index < exam.questionCount(); ++index)
        grid += "UAFRW"[static_cast<int>(exam.cell(index))];
    return grid;
}

} // namespace

// Registers Answers with Qt's meta-type system so it can be a test data column.
Q_DECLARE_METATYPE(Answers)

class TestMockExam final : public QObject
{
    Q_OBJECT

private slots:
    void startsWithSettingsInBounds();
    void startsNoExamWithoutQuestions();
    void startsNoExamOnAnInconsistentPaper_data();
    void startsNoExamOnAnInconsistentPaper();
    void judgesAndScores_data();
    void judgesAndScores();
    void passesAtTheMark_data();
    void passesAtTheMark();
    void marksOptionsForTheReview();
    void judgesByTheTextsWhateverTheOrder();
    void showsStateInTheGrid();
    void movesWithinTheQuestions_data();
    void movesWithinTheQuestions();
    void ticksOnlyBoxesWithAnOption_data();
    void ticksOnlyBoxesWithAnOption();
    void countsDown_data();
    void countsDown();
    void handsInWhenTimeIsUp();
    void handInStopsTheClockAndTheAnswers();
};

void TestMockExam::startsWithSettingsInBounds()
{
    const FakeClock clock;
    // The settings are bounded when the exam starts. 100 questions become the 2 given, 0 minutes
    // become 1, and a pass mark of 150 becomes 100.
    const std::optional<MockExam> exam = MockExam::start(
        {fiveOptionQuestion(1, "甲"), fiveOptionQuestion(2, "乙")}, {100, 0, 150}, "安全管理", clock.clock());

    QVERIFY(exam);
    QCOMPARE(exam->questionCount(), 2);
    QCOMPARE(exam->question(1), fiveOptionQuestion(2, "乙"));
    QCOMPARE(exam->settings(), (ExamSettings {2, 1, 100}));
    QCOMPARE(exam->category(), std::string("安全管理"));
    // The clock has not moved, so the whole minute is left.
    QCOMPARE(exam->timeLeftMs(), 60'000);
    QCOMPARE(exam->currentIndex(), 0);
    QCOMPARE(exam->unansweredCount(), 2);
    QVERIFY(!exam->isHandedIn());
}

void TestMockExam::startsNoExamWithoutQuestions()
{
    // Both an empty row list and an empty paper start no exam.
    QVERIFY(!MockExam::start(Rows {}, {}, "安全管理"));
    QVERIFY(!MockExam::start(ExamPaper {}, {}, "安全管理"));
}

void TestMockExam::startsNoExamOnAnInconsistentPaper_data()
{
    QTest::addColumn<int>("pointHalves");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("extraCount");
    QTest::addColumn<bool>("starts");

    // A start is refused when a question's value is outside 1..200 halves, or when its order is
    // not a permutation of all five option indices. It is also refused when the composition's
    // counts do not match the questions. An empty order keeps the options as stored.
    QTest::newRow("a consistent paper") << 1 << QList<int> {4, 3, 2, 1, 0} << 0 << true;
    QTest::newRow("the highest points") << 200 << QList<int> {} << 0 << true;
    QTest::newRow("no points") << 0 << QList<int> {} << 0 << false;
    QTest::newRow("above 100 points") << 201 << QList<int> {} << 0 << false;
    QTest::newRow("an option shown twice") << 2 << QList<int> {0, 0, 1, 2, 3} << 0 << false;
    QTest::newRow("an option not shown") << 2 << QList<int> {0, 1, 2, 3} << 0 << false;
    QTest::newRow("counts that do not hold the questions") << 2 << QList<int> {} << 1 << false;
}

void TestMockExam::startsNoExamOnAnInconsistentPaper()
{
    QFETCH(int, pointHalves);
    QFETCH(QList<int>, order);
    QFETCH(int, extraCount);
    QFETCH(bool, starts);

    ExamPaper paper = randomPaper({fiveOptionQuestion(1, "甲"), fiveOptionQuestion(2, "乙")});
    paper.questions[1].pointHalves = pointHalves;
    paper.questions[1].order = {order.begin(), order.end()};
    // One more multiple-choice question than the paper holds.
    paper.composition.counts[typeIndex(QuestionType::multiple)] += extraCount;

    QCOMPARE(MockExam::start(paper, {}, "安全管理").has_value(), starts);
}

void TestMockExam::judgesAndScores_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QList<bool>>("right");
    QTest::addColumn<int>("unanswered");
    QTest::addColumn<std::string>("score");

    // A question is right only when the set of ticked texts equals the set of answer pieces. The
    // order of the pieces does not matter and repeated pieces count once. A piece that names no
    // option, or an empty stored answer, can never be matched. Scores are percentages of half
    // points, to one decimal with halves rounded up, and trailing ".0" is dropped: 1 of 16 is
    // 6.25, shown as 6.3.
    QTest::newRow("all right, single and multi-select")
        << Answers {{"甲", {1}}, {"乙|丙", {3, 2}}, {"甲|丙|丁|戊", {5, 4, 3, 1}}} << QList<bool> {true, true, true}
        << 0 << std::string("100");
    QTest::newRow("none right") << Answers {{"甲", {2}}, {"乙|丙", {4}}} << QList<bool> {false, false} << 0
                                << std::string("0");
    QTest::newRow("multi-select with a tick missing")
        << Answers {{"甲|丙", {1}}} << QList<bool> {false} << 0 << std::string("0");
    QTest::newRow("multi-select with an extra tick")
        << Answers {{"甲|丙", {1, 2, 3}}} << QList<bool> {false} << 0 << std::string("0");
    QTest::newRow("stored answer out of box order")
        << Answers {{"丙|甲", {1, 3}}} << QList<bool> {true} << 0 << std::string("100");
    QTest::newRow("a piece written twice") << Answers {{"乙|乙", {2}}} << QList<bool> {true} << 0 << std::string("100");
    QTest::newRow("a piece that is no option")
        << Answers {{"甲|己", {1}}} << QList<bool> {false} << 0 << std::string("0");
    QTest::newRow("unanswered") << Answers {{"甲", {}}, {"乙", {2}}} << QList<bool> {false, true} << 1
                                << std::string("50");
    QTest::newRow("unanswered against an empty stored answer")
        << Answers {{"", {}}} << QList<bool> {false} << 1 << std::string("0");
    QTest::newRow("ticked against an empty stored answer")
        << Answers {{"", {1}}} << QList<bool> {false} << 0 << std::string("0");
    QTest::newRow("2 of 3 rounds up to 66.7") << mix(2, 1) << rights(2, 1) << 0 << std::string("66.7");
    QTest::newRow("1 of 3 rounds down to 33.3") << mix(1, 2) << rights(1, 2) << 0 << std::string("33.3");
    QTest::newRow("1 of 16 rounds the half up to 6.3") << mix(1, 15) << rights(1, 15) << 0 << std::string("6.3");
    QTest::newRow("3 of 3 is 100") << mix(3, 0) << rights(3, 0) << 0 << std::string("100");
    // Three true/false questions at 1 point, two right; two multiple choice at 2 points, one right.
    QTest::newRow("4 of 7 points is 57.1")
        << Answers {{"甲", {1}}, {"甲", {1}}, {"甲", {2}}, {"甲|乙", {1, 2}, 4}, {"甲|乙", {1}, 4}}
        << QList<bool> {true, true, false, true, false} << 0 << std::string("57.1");
    // 1 half earned out of 1 + 2 = 3 halves, so 33.3.
    QTest::newRow("half points: 0.5 of 1.5")
        << Answers {{"甲", {1}, 1}, {"甲", {2}, 2}} << QList<bool> {true, false} << 0 << std::string("33.3");
    QTest::newRow("half points all alike count as questions") << Answers {{"甲", {1}, 1}, {"甲", {1}, 1},
        {"甲", {}, 1}} << QList<bool> {true, true, false} << 1 << std::string("66.7");
    // The last question's 200 halves are earned, and the two others add 2 each, so 200 of 204 =
    // 98.04%, shown as 98.
    QTest::newRow("the points outweigh the count") << Answers {{"甲", {2}}, {"甲", {2}}, {"甲", {1}, 200}}
                                                   << QList<bool> {false, false, true} << 0 << std::string("98");
}

void TestMockExam::judgesAndScores()
{
    QFETCH(Answers, answers);
    QFETCH(QList<bool>, right);
    QFETCH(int, unanswered);
    QFETCH(std::string, score);

    const FakeClock clock;
    MockExam exam = startExam(answers, clock);
    // Unanswered questions are counted before hand-in as well as in the outcome.
    QCOMPARE(exam.unansweredCount(), unanswered);
    const lunvexa::ExamOutcome outcome = exam.handIn();

    QCOMPARE(QList<bool>(outcome.right.begin(), outcome.right.end()), right);
    QCOMPARE(outcome.rightCount, static_cast<int>(right.count(true)));
    QCOMPARE(outcome.wrongCount, static_cast<int>(right.count(false)));
    QCOMPARE(outcome.unansweredCount, unanswered);
    QCOMPARE(outcome.scoreText, score);
    // The expected values are rebuilt from the Given entries: earned sums the halves of the right
    // questions, and the full mark sums every question's halves. Both use 64-bit integers, as the
    // outcome does.
    QList<int> points;
    std::int64_t earned = 0;
    for (qsizetype index = 0; index < right.size(); ++index) {
        points.append(answers[static_cast<size_t>(index)].pointHalves);
        earned += right[index] ? points.back() : 0;
    }
    QCOMPARE(QList<int>(outcome.pointHalves.begin(), outcome.pointHalves.end()), points);
    QCOMPARE(outcome.earnedHalves, earned);
    QCOMPARE(outcome.fullMarkHalves, std::accumulate(points.begin(), points.end(), std::int64_t {0}));
}

void TestMockExam::passesAtTheMark_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("passMark");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<std::string>("result");

    // The candidate passes when the rounded score reaches the mark. 1599 of 2000 is 79.95%, which
    // rounds to 80 and passes. 799 of 1000 stays at 79.9 and fails. A mark of 0 passes even with
    // no right answer.
    QTest::newRow("at the mark") << 4 << 5 << 80 << true << std::string("得分80分, 合格");
    QTest::newRow("a point below the mark") << 79 << 100 << 80 << false << std::string("得分79分, 不合格");
    QTest::newRow("a tenth below the mark") << 799 << 1000 << 80 << false << std::string("得分79.9分, 不合格");
    QTest::newRow("rounded up to the mark") << 1599 << 2000 << 80 << true << std::string("得分80分, 合格");
    QTest::newRow("all right at a mark of 100") << 3 << 3 << 100 << true << std::string("得分100分, 合格");
    QTest::newRow("none right at a mark of 0") << 0 << 2 << 0 << true << std::string("得分0分, 合格");
}

void TestMockExam::passesAtTheMark()
{
    QFETCH(int, right);
    QFETCH(int, questions);
    QFETCH(int, passMark);
    QFETCH(bool, passed);
    QFETCH(std::string, result);

    const FakeClock clock;
    // The settings ask for exactly as many questions as given, so bounding never shrinks the
    // paper.
    MockExam exam = startExam(mix(right, questions - right), clock, {questions, 120, passMark});
    const lunvexa::ExamOutcome& outcome = exam.handIn();

    QCOMPARE(outcome.passed, passed);
    QCOMPARE(outcome.resultText, result);
}

void TestMockExam::marksOptionsForTheReview()
{
    const FakeClock clock;
    // The stored answer is 甲 and 丙, but boxes 1 and 4 are ticked, showing 甲 and 丁: one piece
    // right, one wrong.
    MockExam exam = startExam({{"甲|丙", {1, 4}}}, clock);
    exam.handIn();

    QCOMPARE(exam.options(0), Texts({"甲", "乙", "丙", "丁", "戊"}));
    QCOMPARE(tickPattern(exam, 0), std::string("10010"));
    // The chosen answer joins the ticked texts with "|".
    QCOMPARE(exam.chosenAnswer(0), std::string("甲|丁"));
    std::string correct;
    for (int box = 1; box <= 5; ++box)
        correct += exam.isCorrectOption(0, box) ? '1' : '0';
    // Boxes are marked correct by their texts being in the stored answer, whatever was ticked.
    QCOMPARE(correct, std::string("10100"));
}

void TestMockExam::judgesByTheTextsWhateverTheOrder()
{
    const FakeClock clock;
    // order maps each box to a stored option index. All 24 permutations of the four options are
    // run through std::next_permutation.
    OptionOrder order = {0, 1, 2, 3};
    int orders = 0;
    do {
        ExamPaper paper = randomPaper({{"1", "问题1", "甲     乙     丙     丁", "乙|丁"}});
        paper.questions[0].order = order;
        std::optional<MockExam> exam = MockExam::start(std::move(paper), {}, "安全管理", clock.clock());
        Texts shown;
        // The expected display: box i shows the stored option order[i].
        for (const int index : order)
            shown.push_back(Texts {"甲", "乙", "丙", "丁"}[static_cast<size_t>(index)]);
        QCOMPARE(exam->options(0), shown);
        // The boxes showing the answer's texts are ticked, and are the ones marked correct.
        std::string pieces;
        std::string correct;
        for (int box = 1; box <= 4; ++box) {
            const std::string& text = shown[static_cast<size_t>(box - 1)];
            pieces += text == "乙" || text == "丁" ? '1' : '0';
            if (pieces.back() == '1')
                exam->setTicked(box, true);
            correct += exam->isCorrectOption(0, box) ? '1' : '0';
        }
        QCOMPARE(correct, pieces);
        // Whatever order the boxes show, the chosen answer lists its pieces in stored option
        // order.
        QCOMPARE(exam->chosenAnswer(0), std::string("乙|丁"));
        QVERIFY(exam->handIn().right[0]);
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    QCOMPARE(orders, 24);
}

void TestMockExam::showsStateInTheGrid()
{
    const FakeClock clock;
    // Answers per question: none, box 1 (right), none, box 2 (wrong), box 1 (right).
    MockExam exam = startExam({{"甲", {}}, {"甲", {1}}, {"甲", {}}, {"甲", {2}}, {"甲", {1}}}, clock);
    for (const int flagged : {2, 3, 4}) {
        exam.goTo(flagged);
        QVERIFY(exam.toggleFlag());
    }
    // The current question is still 4, so this second toggle clears its flag again.
    QVERIFY(exam.toggleFlag());
    QVERIFY(!exam.isFlagged(4));

    // A flag shows over both an answered question (index 3) and an unanswered one (index 2).
    QCOMPARE(gridText(exam), std::string("UAFFA"));
    exam.handIn();
    // After hand-in the grid shows only right and wrong; unanswered questions count as wrong, and
    // flags no longer show.
    QCOMPARE(gridText(exam), std::string("WRWWR"));
}

void TestMockExam::movesWithinTheQuestions_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("to");

    // next and previous stop at the ends and goTo clamps its target to the question range. The
    // call reports true only when the current index actually changed.
    QTest::newRow("next") << 0 << "next" << 0 << 1;
    QTest::newRow("next at the last") << 2 << "next" << 0 << 2;
    QTest::newRow("previous") << 2 << "previous" << 0 << 1;
    QTest::newRow("previous at the first") << 0 << "previous" << 0 << 0;
    QTest::newRow("go to a question") << 0 << "goTo" << 2 << 2;
    QTest::newRow("go to the current one") << 1 << "goTo" << 1 << 1;
    QTest::newRow("go to beyond the last") << 0 << "goTo" << 7 << 2;
    QTest::newRow("go to below the first") << 2 << "goTo" << -1 << 0;
}

void TestMockExam::movesWithinTheQuestions()
{
    QFETCH(int, from);
    QFETCH(QString, move);
    QFETCH(int, target);
    QFETCH(int, to);

    const FakeClock clock;
    MockExam exam = startExam(mix(3, 0), clock);
    exam.goTo(from);
    const bool moved = move == u"next" ? exam.next() : move == u"previous" ? exam.previous() : exam.goTo(target);

    QCOMPARE(exam.currentIndex(), to);
    QCOMPARE(moved, from != to);
}

void TestMockExam::ticksOnlyBoxesWithAnOption_data()
{
    QTest::addColumn<std::string>("options");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("boxesShown");
    QTest::addColumn<std::string>("chosen");

    // Options are split on the five-space separator. At most five boxes are shown, so a sixth
    // option gets no box. A trailing separator adds no box, but two separators in a row enclose an
    // empty option that takes a box of its own.
    const std::string two = "甲     乙";
    QTest::newRow("first of two") << two << 1 << 2 << std::string("甲");
    QTest::newRow("second of two") << two << 2 << 2 << std::string("乙");
    QTest::newRow("past the options") << two << 3 << 2 << std::string();
    QTest::newRow("box 0") << std::string(fiveOptions) << 0 << 5 << std::string();
    QTest::newRow("box 6") << std::string(fiveOptions) << 6 << 5 << std::string();
    QTest::newRow("fifth of six options") << two + "     丙     丁     戊     己" << 5 << 5 << std::string("戊");
    QTest::newRow("after a trailing separator") << two + "     " << 3 << 2 << std::string();
    QTest::newRow("after an empty option") << std::string("甲          乙") << 3 << 3 << std::string("乙");
}

void TestMockExam::ticksOnlyBoxesWithAnOption()
{
    QFETCH(std::string, options);
    QFETCH(int, box);
    QFETCH(int, boxesShown);
    QFETCH(std::string, chosen);

    const FakeClock clock;
    std::optional<MockExam> exam = MockExam::start({{"1", "问题", options, "甲"}}, {}, "安全管理", clock.clock());
    const bool hasOption = !chosen.empty();
    QCOMPARE(static_cast<int>(exam->options(0).size()), boxesShown);

    // A toggle on a box without an option changes nothing and returns false; otherwise it ticks
    // the box and returns true.
    QCOMPARE(exam->toggleTicked(box), hasOption);
    QCOMPARE(exam->isTicked(0, box), hasOption);
    QCOMPARE(exam->isAnswered(0), hasOption);
    QCOMPARE(exam->chosenAnswer(0), chosen);
    // Ticking a box that is already ticked, or a box with no option, reports no change.
    QVERIFY(!exam->setTicked(box, true));

    // The second toggle unticks the box again, so the question is back to unanswered.
    QCOMPARE(exam->toggleTicked(box), hasOption);
    QCOMPARE(exam->unansweredCount(), 1);
}

void TestMockExam::countsDown_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("passedMs");
    QTest::addColumn<std::string>("countdown");
    QTest::addColumn<bool>("lastMinutes");

    // The countdown rounds seconds up: a second that has begun counts as whole. Minutes have at
    // least two digits. Time left never goes below zero. The last five minutes begin at 300,000 ms
    // left: after 299,999 ms of 10 minutes, 300,001 ms remain, shown as 05:01 and not yet counted.
    QTest::newRow("the full time") << 120 << 0 << std::string("剩余 120:00") << false;
    QTest::newRow("a second begun counts whole") << 120 << 1 << std::string("剩余 120:00") << false;
    QTest::newRow("a second passed") << 120 << 1000 << std::string("剩余 119:59") << false;
    QTest::newRow("minutes below ten") << 10 << 535'000 << std::string("剩余 01:05") << true;
    QTest::newRow("a millisecond over five minutes") << 10 << 299'999 << std::string("剩余 05:01") << false;
    QTest::newRow("five minutes left") << 10 << 300'000 << std::string("剩余 05:00") << true;
    QTest::newRow("the last millisecond") << 10 << 599'999 << std::string("剩余 00:01") << true;
    QTest::newRow("time up") << 10 << 600'000 << std::string("剩余 00:00") << true;
    QTest::newRow("past the limit") << 10 << 700'000 << std::string("剩余 00:00") << true;
}

void TestMockExam::countsDown()
{
    QFETCH(int, minutes);
    QFETCH(int, passedMs);
    QFETCH(std::string, countdown);
    QFETCH(bool, lastMinutes);

    FakeClock clock;
    // One question, with the row's minutes as the time limit.
    const MockExam exam = startExam(mix(1, 0), clock, {1, minutes, 80});
    clock.now += passedMs;

    QCOMPARE(exam.timeLeftMs(), std::max<std::int64_t>(minutes * 60'000LL - passedMs, 0));
    QCOMPARE(exam.countdownText(), countdown);
    QCOMPARE(exam.isInLastFiveMinutes(), lastMinutes);
}

void TestMockExam::handsInWhenTimeIsUp()
{
    FakeClock clock;
    MockExam exam = startExam({{"甲", {1}}, {"乙", {}}}, clock, {2, 1, 80});

    // One millisecond short of the one-minute limit, so the exam is not handed in yet.
    clock.now += 59'999;
    QVERIFY(!exam.handInIfTimeIsUp());
    QVERIFY(!exam.isHandedIn());

    // The timer comes late; the time used is still the limit.
    clock.now += 1'500;
    QVERIFY(exam.handInIfTimeIsUp());
    QVERIFY(exam.outcome());
    QCOMPARE(exam.outcome()->resultText, std::string("得分50分, 不合格"));
    // The time used is capped at the limit, even though 61,499 ms have passed on the clock.
    QCOMPARE(exam.outcome()->timeUsedMs, 60'000);
    QCOMPARE(exam.outcome()->unansweredCount, 1);
    // Once handed in, time running out no longer triggers a hand-in.
    QVERIFY(!exam.handInIfTimeIsUp());
}

void TestMockExam::handInStopsTheClockAndTheAnswers()
{
    FakeClock clock;
    MockExam exam = startExam({{"甲", {1}}, {"乙", {}}}, clock, {2, 2, 50});
    clock.now += 30'500;
    const lunvexa::ExamOutcome outcome = exam.handIn();
    QCOMPARE(outcome.timeUsedMs, 30'500);
    // The duration text rounds down: 30.5 s is shown as 00:30, unlike the countdown, which rounds
    // up.
    QCOMPARE(lunvexa::durationText(outcome.timeUsedMs), std::string("00:30"));

    clock.now += 200'000;
    // Time left froze at hand-in: 120,000 − 30,500 = 89,500 ms, though the clock has moved on.
    QCOMPARE(exam.timeLeftMs(), 89'500);
    QVERIFY(!exam.handInIfTimeIsUp());
    // After hand-in, ticks and flags are locked, so each change is refused and the ticks stay as
    // they were.
    QVERIFY(!exam.setTicked(1, false));
    QVERIFY(!exam.toggleTicked(2));
    QVERIFY(!exam.toggleFlag());
    QCOMPARE(tickPattern(exam, 0), std::string("10000"));
    // Moving between questions still works after hand-in, for the review.
    QVERIFY(exam.next());
    // Handing in again returns the same outcome.
    QCOMPARE(exam.handIn(), outcome);
}

QTEST_APPLESS_MAIN(TestMockExam)
#include "TestMockExam.moc"
