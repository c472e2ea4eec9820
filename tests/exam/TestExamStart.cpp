/*
 * Tests how a mock exam starts: settings and paper compositions are clamped to what a bank holds,
 * questions are drawn at random or by type, and a by-type paper is scored by each question's
 * half-point value. The helpers build banks of generated rows. bankOf makes uniquely numbered
 * rows, and bankByType interleaves rows of the three types. The draw helpers take the tick that
 * feeds the RandomSource, so each test chooses its seed. Most tests build a bank, draw with one
 * tick, then check the size, that no row is drawn twice, that each row comes from the bank, and
 * the type order.
 */
#include "GbkPrinting.h"

#include "ExamFixture.h"
#include "bank/RowStore.h"
#include "common/NumberText.h"
#include "exam/ExamDraw.h"
#include "exam/ExamSettings.h"
#include "exam/MockExam.h"
#include "practice/RandomSource.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>

using namespace lunvexa;

using lunvexa::drawExamQuestions;
using lunvexa::ExamSettings;

namespace {

// Row i has id and question text numbered i, two options joined by the five-space separator, and
// its first option as the answer. Every question text is unique, which the distinctness checks
// depend on. A rowCount of zero or less gives an empty bank.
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
    // The tick is the random source's only input, so one tick always reproduces one draw; the
    // tests use it as a seed.
    RandomSource random([tick] { return tick; });
    return drawExamQuestions(RowStore(bank), count, random);
}

QList<int> listOf(const TypeCounts& counts)
{
    // Converts the fixed TypeCounts to a QList so it can be compared with QCOMPARE and carried in
    // data columns.
    return {counts.begin(), counts.end()};
}

TypeCounts countsOf(const QList<int>& list)
{
    // Zero-initialised, so missing entries stay 0. Only the first three list items are copied: {5,
    // 6} gives {5, 6, 0}, and longer lists are cut off.
    TypeCounts counts {};
    std::copy_n(list.begin(), std::min<qsizetype>(list.size(), 3), counts.begin());
    return counts;
}

// A row of the type: true/false ("正确" right), single ("乙" right) or multiple ("甲|丙" right).
QuestionRow rowOfType(QuestionType type, int number)
{
    // The number serves as the row id and as the suffix that keeps question texts unique.
    const std::string n = integerText(number);
    switch (type) {
    case QuestionType::trueFalse:
        return {n, "判断" + n, "正确     错误", "正确"};
    case QuestionType::single:
        return {n, "单选" + n, "甲     乙     丙", "乙"};
    case QuestionType::multiple:
        // The multiple case leaves the switch, so the return below also covers any value the
        // switch does not list.
        break;
    }
    return {n, "多选" + n, "甲     乙     丙", "甲|丙"};
}

// So many rows of each type, the types taking turns, so no type lies in one block.
Rows bankByType(const TypeCounts& held)
{
    Rows rows;
    // Each round adds one row of every type whose count is not yet reached, in paperTypeOrder. The
    // total is the sum of the counts. For {3, 4, 2} there are four rounds and nine rows, and the
    // fourth round adds only a single-choice row. Row numbers run on across types, so texts stay
    // unique in the whole bank.
    for (int i = 0; i < *std::max_element(held.begin(), held.end()); ++i) {
        for (const QuestionType type : paperTypeOrder) {
            if (i < held[typeIndex(type)])
                rows.push_back(rowOfType(type, static_cast<int>(rows.size()) + 1));
        }
    }
    return rows;
}

ExamPaper paperByType(const Rows& bank, const PaperComposition& wanted, std::uint32_t tick)
{
    // Seeded the same way as draw, so one tick gives one paper.
    RandomSource random([tick] { return tick; });
    return drawPaperByType(RowStore(bank), wanted, random);
}

// Collects just the question texts, so two papers drawn with the same seed can be compared by
// content.
Texts questionTexts(const ExamPaper& paper)
{
    Texts texts;
    for (const ExamQuestion& question : paper.questions)
        texts.push_back(question.row.question);
    return texts;
}

// The types of the paper's questions in its order, as the captions' first characters: "判判单多".
std::string typeSequence(const ExamPaper& paper)
{
    std::string sequence;
    for (const ExamQuestion& question : paper.questions)
        sequence += questionTypeCaption(questionTypeOf(question.row)).substr(0, 2);
    return sequence;
}

} // namespace

// Qt Test runs each private slot as a test case, and each *_data slot feeds the rows of the slot
// it is named after.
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
    void startsFromTheIssuesDefaults();
    void boundsComposition_data();
    void boundsComposition();
    void drawsAPaperByType_data();
    void drawsAPaperByType();
    void drawsEveryRowOfAGroupAtEveryPlace();
    void scoresAPaperByTypeByItsPoints();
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

    // The question count is clamped to 1..rowCount but never below 1, even for an empty bank.
    // Minutes are clamped to 1..600 and the pass mark to 0..100. Example: 100 questions over a
    // 30-row bank become 30.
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

    // The expected number drawn is min(count, rowCount), so an empty bank or a count of 0 draws
    // nothing.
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
        // Each drawn row must be an exact row of the bank. Because bankOf texts are unique, the
        // set of texts below is as large as the number drawn only if no row came twice.
        QVERIFY(std::find(bank.begin(), bank.end(), question) != bank.end());
        distinct.insert(question.question);
    }
    QCOMPARE(static_cast<int>(distinct.size()), drawn);
}

void TestExamStart::drawsEveryRowAtEveryPlace()
{
    // A bank smaller than the count is shuffled too: over many seeds each row comes at each place.
    const Rows bank = bankOf(4);
    // Pairs of (place, question text) gathered over 200 seeds. Asking for 10 questions from 4 rows
    // puts all 4 rows in every paper.
    std::set<std::pair<size_t, std::string>> seen;
    for (std::uint32_t tick = 0; tick < 200; ++tick) {
        const Rows questions = draw(bank, 10, tick);
        for (size_t place = 0; place < questions.size(); ++place)
            seen.emplace(place, questions[place].question);
    }
    // 4 rows × 4 places = 16 pairs, reached only if every row has appeared at every place.
    QCOMPARE(seen.size(), bank.size() * bank.size());
}

void TestExamStart::drawIsReproducibleFromItsSeed()
{
    const Rows bank = bankOf(50);

    // The same seed must give an equal draw, and the neighbouring seed a different one for this
    // 50-row bank and 20 questions.
    QCOMPARE(draw(bank, 20, 12345), draw(bank, 20, 12345));
    QVERIFY(draw(bank, 20, 12345) != draw(bank, 20, 12346));
}

void TestExamStart::startsFromTheIssuesDefaults()
{
    const PaperComposition defaults;
    QCOMPARE(defaults.mode, PaperMode::random);
    QCOMPARE(listOf(defaults.pointHalves), QList<int>({2, 2, 4})); // 1, 1 and 2 points
    // The two paper modes must have exactly these captions.
    QCOMPARE(std::string(paperModeCaption(PaperMode::random)), std::string("随机抽题"));
    QCOMPARE(std::string(paperModeCaption(PaperMode::byType)), std::string("按题型抽题"));
}

void TestExamStart::boundsComposition_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("pointHalves");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<QList<int>>("boundedCounts");
    QTest::addColumn<QList<int>>("boundedPoints");

    // Per type, counts are clamped to 0..held and point halves to 1..200, which is half a point to
    // 100 points. Example: counts {6, 2, 9} with held {5, 5, 0} become {5, 2, 0}.
    QTest::newRow("within bounds") << QList<int> {3, 2, 1} << QList<int> {1, 3, 4} << QList<int> {5, 5, 5}
                                   << QList<int> {3, 2, 1} << QList<int> {1, 3, 4};
    QTest::newRow("as many as held") << QList<int> {5, 0, 2} << QList<int> {2, 2, 4} << QList<int> {5, 0, 2}
                                     << QList<int> {5, 0, 2} << QList<int> {2, 2, 4};
    QTest::newRow("more than held") << QList<int> {6, 2, 9} << QList<int> {2, 2, 4} << QList<int> {5, 5, 0}
                                    << QList<int> {5, 2, 0} << QList<int> {2, 2, 4};
    QTest::newRow("negative counts") << QList<int> {-1, -5, 0} << QList<int> {2, 2, 4} << QList<int> {5, 5, 5}
                                     << QList<int> {0, 0, 0} << QList<int> {2, 2, 4};
    QTest::newRow("half a point the least") << QList<int> {1, 1, 1} << QList<int> {0, -3, 1} << QList<int> {5, 5, 5}
                                            << QList<int> {1, 1, 1} << QList<int> {1, 1, 1};
    QTest::newRow("100 points the most") << QList<int> {1, 1, 1} << QList<int> {199, 200, 201} << QList<int> {5, 5, 5}
                                         << QList<int> {1, 1, 1} << QList<int> {199, 200, 200};
}

void TestExamStart::boundsComposition()
{
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, pointHalves);
    QFETCH(QList<int>, held);
    QFETCH(QList<int>, boundedCounts);
    QFETCH(QList<int>, boundedPoints);

    // Both modes are bounded the same way, and bounding never changes the mode.
    for (const PaperMode mode : {PaperMode::random, PaperMode::byType}) {
        const PaperComposition bounded
            = PaperComposition {mode, countsOf(counts), countsOf(pointHalves)}.bounded(countsOf(held));
        QCOMPARE(bounded.mode, mode);
        QCOMPARE(listOf(bounded.counts), boundedCounts);
        QCOMPARE(listOf(bounded.pointHalves), boundedPoints);
    }
}

void TestExamStart::drawsAPaperByType_data()
{
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<QList<int>>("wanted");
    QTest::addColumn<std::string>("types");

    // Each wanted count is cut to what the bank holds, and questions come grouped by type.
    // Example: held {2, 6, 1} and wanted {5, 1, 4} give 2, 1 and 1, so the sequence is "判判单多". An
    // empty bank gives an empty paper.
    QTest::newRow("as many as asked") << QList<int> {5, 6, 4} << QList<int> {2, 3, 1} << std::string("判判单单单多");
    QTest::newRow("a type the bank lacks") << QList<int> {5, 0, 4} << QList<int> {2, 3, 1} << std::string("判判多");
    QTest::newRow("more asked than held") << QList<int> {2, 6, 1} << QList<int> {5, 1, 4} << std::string("判判单多");
    QTest::newRow("none asked of two types") << QList<int> {5, 6, 4} << QList<int> {0, 2, 0} << std::string("单单");
    QTest::newRow("only multiple choice") << QList<int> {0, 0, 3} << QList<int> {3, 3, 3} << std::string("多多多");
    QTest::newRow("empty bank") << QList<int> {0, 0, 0} << QList<int> {2, 3, 1} << std::string();
}

void TestExamStart::drawsAPaperByType()
{
    QFETCH(QList<int>, held);
    QFETCH(QList<int>, wanted);
    QFETCH(std::string, types);

    const Rows bank = bankByType(countsOf(held));
    // Confirms the bank builder really holds the counts the row asks for before anything is drawn
    // from it.
    QCOMPARE(listOf(countQuestionTypes(RowStore(bank))), held);

    // The composition is given in random mode, yet the paper reports byType below, so drawing by
    // type sets the mode. The point halves 1, 3 and 200 differ per type, which shows that each
    // question takes its own type's value.
    const PaperComposition asked {PaperMode::random, countsOf(wanted), {1, 3, 200}};
    const ExamPaper paper = paperByType(bank, asked, 4711);

    QCOMPARE(typeSequence(paper), types);
    QCOMPARE(paper.composition.mode, PaperMode::byType);
    QCOMPARE(listOf(paper.composition.pointHalves), listOf(asked.pointHalves));
    TypeCounts drawn {};
    std::set<std::string> distinct;
    for (const ExamQuestion& question : paper.questions) {
        QVERIFY(std::find(bank.begin(), bank.end(), question.row) != bank.end());
        distinct.insert(question.row.question);
        const QuestionType type = questionTypeOf(question.row);
        ++drawn[typeIndex(type)];
        QCOMPARE(question.pointHalves, asked.pointHalves[typeIndex(type)]);
        QVERIFY(question.order.empty()); // the options as stored until they are shuffled
    }
    QCOMPARE(distinct.size(), paper.questions.size());
    // The paper's composition records the counts actually drawn, after clamping, not the counts
    // asked for.
    QCOMPARE(listOf(paper.composition.counts), listOf(drawn));
    // An exam starts exactly when the paper holds at least one question.
    QCOMPARE(MockExam::start(paper, {}, "安全管理").has_value(), !types.empty());
}

void TestExamStart::drawsEveryRowOfAGroupAtEveryPlace()
{
    // All three true/false rows in random order, then one of two multiple choice rows.
    const Rows bank = bankByType({3, 4, 2});
    std::set<std::pair<size_t, std::string>> seen;
    for (std::uint32_t tick = 0; tick < 200; ++tick) {
        // All 3 true/false rows are asked for, then 1 of the 2 multiple-choice rows.
        const ExamPaper paper = paperByType(bank, {PaperMode::byType, {3, 0, 1}, {2, 2, 4}}, tick);
        QCOMPARE(typeSequence(paper), std::string("判判判多"));
        for (size_t place = 0; place < paper.questions.size(); ++place)
            seen.emplace(place, paper.questions[place].row.question);
    }
    // The 3 true/false rows over 3 places give 9 pairs, and the 2 multiple-choice rows at the last
    // place give 2, so 11 in all.
    QCOMPARE(seen.size(), size_t {3 * 3 + 2});

    const PaperComposition wanted {PaperMode::byType, {2, 2, 2}, {2, 2, 4}};
    // The by-type draw is as reproducible from its seed as the random draw.
    QCOMPARE(questionTexts(paperByType(bank, wanted, 99)), questionTexts(paperByType(bank, wanted, 99)));
}

void TestExamStart::scoresAPaperByTypeByItsPoints()
{
    // Three true/false questions at 1 point, two answered right; two multiple choice questions at
    // 2 points, one answered right: 4 of 7 points. The options are shuffled; the ticks follow the
    // texts the boxes show.
    const Rows bank = bankByType({5, 5, 5});
    // 3 true/false questions at 2 halves each and 2 multiple-choice questions at 4 halves each,
    // with no single-choice question.
    const PaperComposition wanted {PaperMode::byType, {3, 0, 2}, {2, 2, 4}};
    ExamPaper paper = paperByType(bank, wanted, 7);
    RandomSource random([] { return 7U; });
    // The options are shuffled after drawing, so box numbers no longer match the stored option
    // order. That is why the ticks below are chosen by the text each box shows.
    shuffleOptions(paper, random);
    std::optional<MockExam> exam = MockExam::start(paper, {5, 120, 60}, "安全管理");
    QVERIFY(exam);

    // One entry per question, in paper order: right, right, wrong, both multiple-choice pieces
    // (right), and one piece only (wrong).
    const std::vector<std::vector<std::string_view>> ticks = {{"正确"}, {"正确"}, {"错误"}, {"甲", "丙"}, {"甲"}};
    for (int index = 0; index < exam->questionCount(); ++index) {
        exam->goTo(index);
        const Texts shown = exam->options(index);
        // Boxes are numbered from 1, while shown texts are indexed from 0.
        for (int box = 1; box <= static_cast<int>(shown.size()); ++box) {
            const std::vector<std::string_view>& wantedTicks = ticks[static_cast<size_t>(index)];
            if (std::find(wantedTicks.begin(), wantedTicks.end(), shown[static_cast<size_t>(box - 1)])
                != wantedTicks.end())
                exam->setTicked(box, true);
        }
    }
    // With this seed the first question's options keep their stored order.
    QCOMPARE(exam->options(0), Texts({"正确", "错误"}));
    const ExamOutcome& outcome = exam->handIn();

    // Earned halves are 2 + 2 + 4 = 8 out of 6 + 8 = 14, and 8 / 14 = 57.14%, shown as 57.1. That
    // is below the pass mark of 60.
    QCOMPARE(QList<bool>(outcome.right.begin(), outcome.right.end()), QList<bool>({true, true, false, true, false}));
    QCOMPARE(QList<int>(outcome.pointHalves.begin(), outcome.pointHalves.end()), QList<int>({2, 2, 2, 4, 4}));
    QCOMPARE(outcome.earnedHalves, 8);
    QCOMPARE(outcome.fullMarkHalves, 14);
    QCOMPARE(outcome.resultText, std::string("得分57.1分, 不合格"));
    QCOMPARE(outcome.composition, (PaperComposition {PaperMode::byType, {3, 0, 2}, {2, 2, 4}}));
}

QTEST_APPLESS_MAIN(TestExamStart)
#include "TestExamStart.moc"
