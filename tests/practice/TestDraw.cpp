/*
 * Exercises drawNextQuestion for each draw order against a fixture bank, an AppState pool, a
 * FakeExamPage, a fixed RandomSource and two stub pickers that log the candidates they see. Each
 * test sets the page's order, number box or shuffle flag, draws, then checks the number box, the
 * progress text, the question, the option boxes and the state's current row and pool. No-repeat
 * and weak-first draws take numbers out of the pool. Due review asks its picker over the whole
 * bank and leaves the pool alone. Sequential draws step from whatever the number box holds. The
 * last tests fix how option text is split into boxes and shuffled.
 */
#include "GbkPrinting.h"

#include "FakeExamPage.h"
#include "bank/QuestionTable.h"
#include "common/AppState.h"
#include "common/NumberText.h"
#include "common/TextPrimitives.h"
#include "practice/Draw.h"
#include "practice/DueReviewPicker.h"
#include "practice/RandomSource.h"
#include "practice/WeakFirstPicker.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace lunvexa;

// Lets DrawOrder be a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(lunvexa::DrawOrder)

namespace {

// Picks the last candidate and keeps the candidates it was asked to choose from.
class LastCandidatePicker final : public WeakFirstPicker
{
public:
    // One entry per call, holding the candidates in the order they were passed, so tests can check
    // what the draw offered.
    std::vector<Texts> asked;

    int pickWeakest(std::span<const std::string_view> questions, RandomSource&) override
    {
        asked.emplace_back(questions.begin(), questions.end());
        // Returns the last index. For pool {"3","1","4"} it returns 2 and so chooses "问题4".
        return static_cast<int>(questions.size()) - 1;
    }
};

// Gives the pick set and keeps the questions it was asked to choose from.
class SetDuePicker final : public DueReviewPicker
{
public:
    // Returned unchanged on every call; tests fill it with {index, left}.
    Pick pick;
    std::vector<Texts> asked;

    Pick pickDue(std::span<const std::string_view> questions) override
    {
        asked.emplace_back(questions.begin(), questions.end());
        return pick;
    }
};

// A bank as an import leaves it: rows numbered by position, the pool holding every number.
struct DrawFixture
{
    QuestionTable bank {QuestionTable::Layout::Standard};
    AppState state;
    FakeExamPage page;
    // Its generator lambda returns 5000 on every call.
    RandomSource random {[] { return 5000u; }};
    LastCandidatePicker weakFirst;
    SetDuePicker dueReview;

    // Row i gets number text i, question "问题"+i, two options and the second option as answer. Each
    // number is appended to drawPool, so the pool starts as "1".."rowCount", and a rowCount of 0
    // leaves bank and pool empty.
    explicit DrawFixture(int rowCount, DrawOrder order)
    {
        std::vector<QuestionRow> rows;
        for (int i = 1; i <= rowCount; ++i) {
            const std::string n = integerText(i);
            // The options are joined by five spaces, the separator that showsOptionsInBoxes shows
            // the draw splitting on.
            rows.push_back({n, "问题" + n, "甲" + n + "     乙" + n, "乙" + n});
            state.drawPool.push_back(n);
        }
        bank.appendRows(std::move(rows));
        page.order = order;
    }

    void draw() { drawNextQuestion(page, bank, state, random, weakFirst, dueReview); }

    // Gathers the state's four current fields into a QuestionRow so one comparison checks them
    // against a bank row.
    QuestionRow current() const
    {
        return {state.currentNumber, state.currentQuestion, state.currentOptions, state.currentAnswer};
    }
};

// A row that only matters for its options: number "1", a fixed question and an empty answer.
QuestionRow optionsOnly(std::string options)
{
    return {"1", "问题", std::move(options), {}};
}

} // namespace

class TestDraw final : public QObject
{
    Q_OBJECT

private slots:
    void poolOrdersShowEveryRowOnce_data();
    void poolOrdersShowEveryRowOnce();
    void noRepeatShowsPositionNotCopiedNumber();
    void poolOrdersWithEmptyPoolShowNothing_data();
    void poolOrdersWithEmptyPoolShowNothing();
    void weakFirstDrawsThePickersChoice();
    void dueReviewDrawsThePickersChoice_data();
    void dueReviewDrawsThePickersChoice();
    void sequentialContinuesFromNumberBox_data();
    void sequentialContinuesFromNumberBox();
    void randomWithOneRowShowsIt();
    void randomOnEmptyBankShowsNoRow();
    void showsOptionsInBoxes_data();
    void showsOptionsInBoxes();
    void hidesBoxesOfPreviousQuestion();
    void showsShuffledOptions_data();
    void showsShuffledOptions();
    void shufflesAnewAtEachShowing();
};

void TestDraw::poolOrdersShowEveryRowOnce_data()
{
    QTest::addColumn<DrawOrder>("order");
    QTest::newRow("no repeat") << DrawOrder::noRepeat;
    QTest::newRow("weak first") << DrawOrder::weakFirst;
}

void TestDraw::poolOrdersShowEveryRowOnce()
{
    QFETCH(DrawOrder, order);
    DrawFixture f(5, order);
    Texts questions;
    // Five draws empty the pool. `stock` is the count left after a draw, and poolSizeAtDraw is the
    // count before it, so it equals stock + 1.
    for (int stock = 4; stock >= 0; --stock) {
        f.draw();
        QCOMPARE(f.state.poolSizeAtDraw, stock + 1);
        QCOMPARE(f.page.progress, "第      题, 共5题, 库存" + integerText(stock) + "题");
        // The number box holds a 1-based position, so row(n - 1) is the row that should be on
        // screen.
        const QuestionRow shown = f.bank.row(std::stoi(f.page.numberBox) - 1);
        QCOMPARE(f.current(), shown);
        QCOMPARE(f.page.question, shown.question);
        questions.push_back(f.page.question);
    }
    // Order is not asserted: after sorting, all five questions must appear, each once.
    std::sort(questions.begin(), questions.end());
    QCOMPARE(questions, Texts({"问题1", "问题2", "问题3", "问题4", "问题5"}));
    QVERIFY(f.state.drawPool.empty());
}

void TestDraw::noRepeatShowsPositionNotCopiedNumber()
{
    // Rows copied from the wrong-answer list keep the numbers they had in the bank.
    DrawFixture f(0, DrawOrder::noRepeat);
    // Stored numbers 17, 4 and 9 differ from positions. Pool entry "2" means position 2, so the
    // row numbered "4" shows while the box reads "2".
    f.bank.appendRows({{"17", "问题甲", "A     B", "A"}, {"4", "问题乙", "C     D", "D"}, {"9", "问题丙", "E", "E"}});
    f.state.drawPool = {"2"};

    f.draw();

    QCOMPARE(f.page.numberBox, std::string("2"));
    QCOMPARE(f.page.progress, std::string("第      题, 共3题, 库存0题"));
    QCOMPARE(f.current(), QuestionRow({"4", "问题乙", "C     D", "D"}));
}

void TestDraw::poolOrdersWithEmptyPoolShowNothing_data()
{
    poolOrdersShowEveryRowOnce_data();
}

void TestDraw::poolOrdersWithEmptyPoolShowNothing()
{
    QFETCH(DrawOrder, order);
    DrawFixture f(2, order);
    // Stale current fields and a visible, ticked box are set so the draw on an empty pool can be
    // seen clearing them.
    f.state.drawPool.clear();
    f.state.currentNumber = "1";
    f.state.currentQuestion = "旧问题";
    f.state.currentOptions = "A     B";
    f.state.currentAnswer = "A";
    // Field by field: g++ 12 warns falsely (-Wrestrict) on assigning the whole option.
    FakeExamPage::Option& shown = f.page.option(1);
    shown.visible = true;
    shown.ticked = true;
    shown.caption = "A";

    f.draw();

    QCOMPARE(f.state.poolSizeAtDraw, 0);
    QCOMPARE(f.page.progress, std::string("第      题, 共2题, 库存0题"));
    QCOMPARE(f.page.numberBox, std::string());
    QCOMPARE(f.page.question, std::string());
    QCOMPARE(f.page.visibleCaptions(), Texts());
    QCOMPARE(f.current(), QuestionRow());
    // The weak-first picker must not be consulted when the pool is empty.
    QCOMPARE(f.weakFirst.asked, std::vector<Texts>());
}

void TestDraw::weakFirstDrawsThePickersChoice()
{
    DrawFixture f(4, DrawOrder::weakFirst);
    // The pool is out of numeric order to show the picker receives pool order. The stub takes "4",
    // which leaves {"3","1"}.
    f.state.drawPool = {"3", "1", "4"};

    f.draw();

    // The picker chooses among the questions of the pool's numbers, in the pool's order.
    QCOMPARE(f.weakFirst.asked, std::vector<Texts>({{"问题3", "问题1", "问题4"}}));
    QCOMPARE(f.page.numberBox, std::string("4"));
    QCOMPARE(f.current(), f.bank.row(3));
    QCOMPARE(f.page.progress, std::string("第      题, 共4题, 库存2题"));
    QCOMPARE(f.state.poolSizeAtDraw, 3);
    QCOMPARE(f.state.drawPool, Texts({"3", "1"}));
}

void TestDraw::dueReviewDrawsThePickersChoice_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("left");
    QTest::addColumn<std::string>("number");
    QTest::addColumn<std::string>("progress");

    // Columns: the picker's 0-based index into the bank list, the count left it reports, then the
    // expected number box and progress. Index -1, or index 4 past the four rows, shows nothing and
    // the progress reads 0 left, even when the picker reported 3.
    QTest::newRow("a question among others")
        << 2 << 5 << std::string("3") << std::string("第      题, 共4题, 待复习5题");
    QTest::newRow("the last one for today")
        << 0 << 0 << std::string("1") << std::string("第      题, 共4题, 待复习0题");
    QTest::newRow("nothing left today") << -1 << 0 << std::string() << std::string("第      题, 共4题, 待复习0题");
    QTest::newRow("an index without a row") << 4 << 3 << std::string() << std::string("第      题, 共4题, 待复习0题");
}

// The picker chooses among every question of the bank list, the draw pool aside, and is asked again
// at each draw.
void TestDraw::dueReviewDrawsThePickersChoice()
{
    QFETCH(int, index);
    QFETCH(int, left);
    QFETCH(std::string, number);
    QFETCH(std::string, progress);
    DrawFixture f(4, DrawOrder::dueReview);
    // Due review must leave this pool untouched.
    f.state.drawPool = {"2"};
    f.dueReview.pick = {index, left};
    // A submit caption is set first, so the test can see it kept when a row shows and replaced
    // when nothing is left.
    f.page.submit = "提交";

    // Two draws with the same pick give the log two entries, each with all four questions in bank
    // order.
    f.draw();
    f.draw();

    const Texts all = {"问题1", "问题2", "问题3", "问题4"};
    QCOMPARE(f.dueReview.asked, std::vector<Texts>({all, all}));
    QCOMPARE(f.page.numberBox, number);
    QCOMPARE(f.page.progress, progress);
    const QuestionRow shown = number.empty() ? QuestionRow() : f.bank.row(std::stoi(number) - 1);
    QCOMPARE(f.current(), shown);
    QCOMPARE(f.page.question, shown.question);
    QCOMPARE(f.state.drawPool, Texts({"2"}));
    // Nothing left: said as an empty pool says it, and "下一题" looks again.
    QCOMPARE(f.page.answerText, std::string(number.empty() ? "今日复习已完成" : ""));
    QCOMPARE(f.page.answerBackground, number.empty() ? AnswerColour::emptyPool : AnswerColour::cleared);
    QCOMPARE(f.page.submit, std::string(number.empty() ? "下一题" : "提交"));
}

void TestDraw::sequentialContinuesFromNumberBox_data()
{
    QTest::addColumn<std::string>("typed");
    QTest::addColumn<std::string>("drawn");

    // Sequential reads the leading number in the box, adds one and wraps to 1 past the last of
    // three rows: "1" gives 2 and "3" gives 1. "２" reads as 2, so it gives 3. "1abc" reads 1. No
    // digits or an empty box reads 0, giving 1. "-5" gives -4 and "－1" gives 0, neither with a
    // row. Text beyond int range gives 1.
    QTest::newRow("next number") << std::string("1") << std::string("2");
    QTest::newRow("wraps after the last row") << std::string("3") << std::string("1");
    QTest::newRow("full-width digit") << std::string("２") << std::string("3");
    QTest::newRow("letters after digits") << std::string("1abc") << std::string("2");
    QTest::newRow("no digits") << std::string("abc") << std::string("1");
    QTest::newRow("empty box") << std::string() << std::string("1");
    QTest::newRow("negative has no row") << std::string("-5") << std::string("-4");
    QTest::newRow("full-width minus has no row") << std::string("－1") << std::string("0");
    QTest::newRow("beyond int wraps") << std::string("99999999999") << std::string("1");
}

void TestDraw::sequentialContinuesFromNumberBox()
{
    QFETCH(std::string, typed);
    QFETCH(std::string, drawn);

    DrawFixture f(3, DrawOrder::sequential);
    f.page.numberBox = typed;
    f.draw();

    QCOMPARE(f.page.numberBox, drawn);
    QCOMPARE(f.page.progress, std::string("第      题, 共3题"));
    const QuestionRow expected = f.bank.row(std::stoi(drawn) - 1); // empty for a number without a row
    QCOMPARE(f.current(), expected);
    QCOMPARE(f.page.question, expected.question);
    // Fixture rows have two options; a number without a row gives no visible box.
    QCOMPARE(f.page.visibleCaptions().size(), std::size_t(expected.options.empty() ? 0 : 2));
    // Sequential draws do not take numbers from the pool.
    QCOMPARE(f.state.drawPool.size(), std::size_t(3));
}

void TestDraw::randomWithOneRowShowsIt()
{
    DrawFixture f(1, DrawOrder::random);
    // With one row, every random draw lands on it; ten tries guard against chance.
    for (int i = 0; i < 10; ++i) {
        f.draw();
        QCOMPARE(f.page.numberBox, std::string("1"));
        QCOMPARE(f.current(), f.bank.row(0));
    }
    QCOMPARE(f.page.progress, std::string("第      题, 共1题"));
    QCOMPARE(f.state.drawPool, Texts({"1"}));
}

void TestDraw::randomOnEmptyBankShowsNoRow()
{
    DrawFixture f(0, DrawOrder::random);
    for (int i = 0; i < 10; ++i) {
        f.draw();
        // On an empty bank the box may read "0" or "1"; either way no row or box is shown.
        QVERIFY2(f.page.numberBox == "0" || f.page.numberBox == "1", f.page.numberBox.c_str());
        QCOMPARE(f.current(), QuestionRow());
        QCOMPARE(f.page.visibleCaptions(), Texts());
    }
    QCOMPARE(f.page.progress, std::string("第      题, 共0题"));
}

void TestDraw::showsOptionsInBoxes_data()
{
    QTest::addColumn<std::string>("options");
    QTest::addColumn<Texts>("captions");

    // Options split on exactly five spaces. Ten spaces make two separators with an empty option
    // between them. Four spaces stay inside one option. A trailing separator adds nothing. Only
    // the first five options get boxes.
    QTest::newRow("two") << std::string("甲     乙") << Texts({"甲", "乙"});
    QTest::newRow("five") << std::string("A     B     C     D     E") << Texts({"A", "B", "C", "D", "E"});
    QTest::newRow("six keeps the first five")
        << std::string("A     B     C     D     E     F") << Texts({"A", "B", "C", "D", "E"});
    QTest::newRow("trailing separator adds nothing") << std::string("A     B     ") << Texts({"A", "B"});
    QTest::newRow("ten spaces give an empty option") << std::string("A          B") << Texts({"A", "", "B"});
    QTest::newRow("four spaces do not separate") << std::string("A    B") << Texts({"A    B"});
    QTest::newRow("no options") << std::string() << Texts();
}

void TestDraw::showsOptionsInBoxes()
{
    QFETCH(std::string, options);
    QFETCH(Texts, captions);

    DrawFixture f(0, DrawOrder::sequential);
    f.bank.appendRows({optionsOnly(options)});
    // Box "0" makes the sequential draw show position 1, the only row.
    f.page.numberBox = "0";
    f.draw();

    QCOMPARE(f.page.visibleCaptions(), captions);
    // Boxes past the shown options must have empty captions.
    for (int tag = static_cast<int>(captions.size()) + 1; tag <= optionBoxCount; ++tag)
        QCOMPARE(f.page.option(tag).caption, std::string());
    // The state keeps the options text unsplit, as stored.
    QCOMPARE(f.state.currentOptions, options);
}

void TestDraw::hidesBoxesOfPreviousQuestion()
{
    DrawFixture f(0, DrawOrder::sequential);
    // The first draw fills five boxes and the second needs only two, so boxes 3 onward must be
    // hidden and blanked.
    f.bank.appendRows({optionsOnly("A     B     C     D     E"), optionsOnly("F     G")});
    f.page.numberBox = "0";
    f.draw();
    QCOMPARE(f.page.visibleCaptions().size(), std::size_t(5));

    f.draw();

    QCOMPARE(f.page.visibleCaptions(), Texts({"F", "G"}));
    for (int tag = 3; tag <= optionBoxCount; ++tag) {
        QVERIFY(!f.page.option(tag).visible);
        QCOMPARE(f.page.option(tag).caption, std::string());
    }
}

// Shuffled, the boxes show the options in an order of their own, but the true word of a true/false
// pair before the false one, and an option referring to the others last; the question stays as
// stored, for judging.
void TestDraw::showsShuffledOptions_data()
{
    QTest::addColumn<std::string>("options");
    QTest::addColumn<bool>("shuffled");
    // With shuffled false the whole stored order is expected, so `first` lists every option.
    QTest::addColumn<Texts>("first"); // the captions of the first boxes, in order
    QTest::addColumn<Texts>("last"); // of the last boxes

    QTest::newRow("as stored unless shuffled")
        << std::string("A     B     C     D") << false << Texts({"A", "B", "C", "D"}) << Texts();
    QTest::newRow("false stored first, as stored")
        << std::string("错误     正确") << false << Texts({"错误", "正确"}) << Texts();
    // Stored false-then-true becomes true-then-false once shuffled.
    QTest::newRow("false stored first, shuffled")
        << std::string("错误     正确") << true << Texts({"正确", "错误"}) << Texts();
    QTest::newRow("referring to the others, shuffled")
        << std::string("以上都对     A     B     C") << true << Texts() << Texts({"以上都对"});
}

void TestDraw::showsShuffledOptions()
{
    QFETCH(std::string, options);
    QFETCH(bool, shuffled);
    QFETCH(Texts, first);
    QFETCH(Texts, last);

    DrawFixture f(0, DrawOrder::sequential);
    f.bank.appendRows({optionsOnly(options)});
    f.page.numberBox = "0";
    f.page.shuffled = shuffled;
    f.draw();

    Texts captions = f.page.visibleCaptions();
    // Compares the first first.size() captions and the last last.size() captions; an empty list
    // makes its check vacuous.
    QCOMPARE(Texts(captions.begin(), captions.begin() + static_cast<long>(first.size())), first);
    QCOMPARE(Texts(captions.end() - static_cast<long>(last.size()), captions.end()), last);
    // Sorted captions equal to the sorted split options show the shuffle is a permutation, with
    // nothing lost or added.
    Texts stored = splitText(options, "     ");
    std::sort(captions.begin(), captions.end());
    std::sort(stored.begin(), stored.end());
    QCOMPARE(captions, stored);
    QCOMPARE(f.state.currentOptions, options);
}

// Each showing draws its order anew: the same question shows its options in more than one order.
void TestDraw::shufflesAnewAtEachShowing()
{
    DrawFixture f(0, DrawOrder::sequential);
    f.bank.appendRows({optionsOnly("A     B     C     D")});
    f.page.shuffled = true;
    std::set<Texts> orders;
    // 24 showings, as many as the orders of four options; at least two distinct orders must turn
    // up.
    for (int showing = 0; showing < 24; ++showing) {
        // Sequential from the row before the first, so that each draw shows the one question.
        f.page.setNumberBoxText("0");
        f.draw();
        orders.insert(f.page.visibleCaptions());
    }
    QVERIFY2(orders.size() > 1, "always the same order");
}

QTEST_GUILESS_MAIN(TestDraw)
#include "TestDraw.moc"
