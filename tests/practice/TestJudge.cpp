/*
 * Tests submitOrNext, scoreText, answerDisplay and practiseQuestion on a question that
 * JudgeFixture places as a draw would leave it. Pressing with the submit caption judges the ticked
 * captions against the stored answer. It reports each judgement to an AnswerObserver, updates the
 * counts and score, and sets the answer label and colour. A right answer switches the button to
 * the next-question caption; a wrong one clears the ticks for a retry. Pressing with the
 * next-question caption either starts a draw or reports an empty pool, depending on the pool and
 * the draw order. practiseQuestion shows a given row without touching the number box or starting a
 * draw.
 */
#include "GbkPrinting.h"

#include "FakeExamPage.h"
#include "bank/QuestionTable.h"
#include "common/AppState.h"
#include "practice/AnswerObserver.h"
#include "practice/Judge.h"
#include "practice/RandomSource.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <string>
#include <string_view>

using namespace lunvexa;

Q_DECLARE_METATYPE(lunvexa::DrawOrder)

namespace {

// Answer "A|C" matches boxes 1 and 3 under the default captions A to E.
const QuestionRow shownQuestion {"7", "哪些是劳动防护用品?", "A     B     C     D     E", "A|C"};

struct JudgedAnswer
{
    QuestionRow question;
    std::string ticked;
    bool correct = false;

    // A defaulted == lets QCOMPARE compare logged judgements field by field.
    friend bool operator==(const JudgedAnswer&, const JudgedAnswer&) = default;
};

using JudgedAnswers = std::vector<JudgedAnswer>;

class AnswerLog final : public AnswerObserver
{
public:
    JudgedAnswers answers;

    void answerJudged(const QuestionRow& question, const std::string& ticked, bool correct) override
    {
        // Appends each judgement, so tests check both how many were reported and in what order.
        answers.push_back({question, ticked, correct});
    }
};

// A question on screen as the draw leaves it, with option boxes captioned A to E.
struct JudgeFixture
{
    AppState state;
    FakeExamPage page;
    AnswerLog observer;

    // The boxes show the options in the order of `shown`, a letter each.
    explicit JudgeFixture(const QuestionRow& current = shownQuestion, std::string_view shown = "ABCDE")
    {
        state.currentNumber = current.number;
        state.currentQuestion = current.question;
        state.currentOptions = current.options;
        state.currentAnswer = current.answer;
        // Two numbers in the pool mean a next-question press starts a draw instead of reporting an
        // empty pool.
        state.drawPool = {"1", "2"};
        for (int tag = 1; tag <= optionBoxCount; ++tag) {
            page.option(tag).visible = true;
            page.option(tag).caption = std::string(1, shown[static_cast<size_t>(tag - 1)]);
        }
    }

    // Whether the press judges or moves on depends on page.submit.
    void press() { submitOrNext(page, state, observer); }

    // Returns ticked tags in ascending order, which is why expected ticks are sorted before
    // comparing.
    QList<int> tickedTags()
    {
        QList<int> tags;
        for (int tag = 1; tag <= optionBoxCount; ++tag) {
            if (page.option(tag).ticked)
                tags.append(tag);
        }
        return tags;
    }
};

} // namespace

class TestJudge final : public QObject
{
    Q_OBJECT

private slots:
    void judgesTickedOptions_data();
    void judgesTickedOptions();
    void asksForAnAnswerWhenNothingIsTicked();
    void recordsEveryWrongAnswer();
    void writesScore_data();
    void writesScore();
    void shortensLongAnswers_data();
    void shortensLongAnswers();
    void nextStartsDrawWhilePoolHoldsNumbers();
    void nextAsksForImportWhenPoolIsEmpty_data();
    void nextAsksForImportWhenPoolIsEmpty();
    void practisesAGivenQuestion();
};

void TestJudge::judgesTickedOptions_data()
{
    // `ticked` is the text reported to the observer, and `shown` gives each box's caption letter
    // in box order.
    QTest::addColumn<std::string>("answer");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<bool>("right");
    QTest::addColumn<std::string>("ticked");
    QTest::addColumn<std::string>("shown");

    QTest::newRow("one option right") << std::string("B") << QList<int> {2} << true << std::string("B")
                                      << std::string("ABCDE");
    QTest::newRow("one option wrong") << std::string("B") << QList<int> {3} << false << std::string("C")
                                      << std::string("ABCDE");
    QTest::newRow("two options right") << std::string("A|C") << QList<int> {1, 3} << true << std::string("A|C")
                                       << std::string("ABCDE");
    QTest::newRow("ticked in reverse order")
        << std::string("A|C") << QList<int> {3, 1} << true << std::string("A|C") << std::string("ABCDE");
    QTest::newRow("one option more") << std::string("A|C") << QList<int> {1, 2, 3} << false << std::string("A|B|C")
                                     << std::string("ABCDE");
    QTest::newRow("one option less") << std::string("A|C") << QList<int> {1} << false << std::string("A")
                                     << std::string("ABCDE");
    QTest::newRow("answer not in box order")
        << std::string("C|A") << QList<int> {1, 3} << true << std::string("A|C") << std::string("ABCDE");
    QTest::newRow("answer not in box order, a piece less")
        << std::string("C|A") << QList<int> {3} << false << std::string("C") << std::string("ABCDE");
    // The repeated "B" collapses, so a single tick on B is right.
    QTest::newRow("a piece written twice")
        << std::string("B|B") << QList<int> {2} << true << std::string("B") << std::string("ABCDE");
    QTest::newRow("a piece that is no option")
        << std::string("A|F") << QList<int> {1} << false << std::string("A") << std::string("ABCDE");
    QTest::newRow("all five") << std::string("A|B|C|D|E") << QList<int> {5, 4, 3, 2, 1} << true
                              << std::string("A|B|C|D|E") << std::string("ABCDE");
    // An empty answer is wrong whatever is ticked.
    QTest::newRow("empty answer of a missing row")
        << std::string() << QList<int> {1} << false << std::string("A") << std::string("ABCDE");
    // Shuffled: the boxes show the options in another order; the answer given is told as stored.
    QTest::newRow("boxes shuffled, right")
        << std::string("A|C") << QList<int> {1, 3} << true << std::string("A|C") << std::string("CEABD");
    // Ticks 5 and 1 show captions A and E; the report reads "A|E", in stored option order rather
    // than box order.
    QTest::newRow("boxes shuffled, wrong")
        << std::string("B") << QList<int> {5, 1} << false << std::string("A|E") << std::string("EDCBA");
}

void TestJudge::judgesTickedOptions()
{
    QFETCH(std::string, answer);
    QFETCH(QList<int>, ticks);
    QFETCH(bool, right);
    QFETCH(std::string, ticked);
    QFETCH(std::string, shown);

    QuestionRow current = shownQuestion;
    current.answer = answer;
    JudgeFixture f(current, shown);
    for (const int tag : ticks)
        f.page.option(tag).ticked = true;

    f.press();

    QCOMPARE(f.observer.answers, JudgedAnswers({{current, ticked, right}}));
    QCOMPARE(f.state.rightCount, right ? 1 : 0);
    QCOMPARE(f.state.wrongCount, right ? 0 : 1);
    if (right) {
        QCOMPARE(f.page.answerText, "√:" + answer);
        QCOMPARE(f.page.answerBackground, AnswerColour::right);
        QCOMPARE(f.page.score, std::string("总计 1 题, 正确 1 题, 错误 0 题, 正确率100%"));
        QCOMPARE(f.page.submit, std::string("下一题"));
        // A right answer leaves the ticks on screen.
        std::sort(ticks.begin(), ticks.end());
        QCOMPARE(f.tickedTags(), ticks);
    } else {
        QCOMPARE(f.page.answerText, "×:" + answer);
        QCOMPARE(f.page.answerBackground, AnswerColour::wrong);
        QCOMPARE(f.page.score, std::string("总计 1 题, 正确 0 题, 错误 1 题, 正确率0%"));
        QCOMPARE(f.page.submit, std::string("提交"));
        // A wrong answer clears the ticks and keeps the submit caption so the question can be
        // answered again.
        QCOMPARE(f.tickedTags(), QList<int>());
    }
}

void TestJudge::asksForAnAnswerWhenNothingIsTicked()
{
    JudgeFixture f;
    f.press();

    // Nothing ticked: no judgement, no count change, and the score stays unwritten.
    QCOMPARE(f.page.answerText, std::string("请选择答案"));
    QCOMPARE(f.page.answerBackground, AnswerColour::wrong);
    QCOMPARE(f.page.submit, std::string("提交"));
    QCOMPARE(f.page.score, std::string());
    QCOMPARE(f.state.rightCount + f.state.wrongCount, 0);
    QCOMPARE(f.observer.answers, JudgedAnswers());
}

// The question stays to be answered again; each miss is told, so each is kept.
void TestJudge::recordsEveryWrongAnswer()
{
    JudgeFixture f;
    // The wrong press clears box 2, so the second press sees only box 1 ticked.
    f.page.option(2).ticked = true;
    f.press();
    f.page.option(1).ticked = true;
    f.press();
    QCOMPARE(f.page.submit, std::string("提交"));

    f.page.option(1).ticked = true;
    f.page.option(3).ticked = true;
    f.press();

    QCOMPARE(f.observer.answers,
        JudgedAnswers({{shownQuestion, "B", false}, {shownQuestion, "A", false}, {shownQuestion, "A|C", true}}));
    // One right out of three: 1/3 = 33.333...% shows as 33.33%.
    QCOMPARE(f.page.score, std::string("总计 3 题, 正确 1 题, 错误 2 题, 正确率33.33%"));
    QCOMPARE(f.page.submit, std::string("下一题"));
}

void TestJudge::writesScore_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<std::string>("score");

    // The rate is right / (right + wrong) × 100, shown to at most two decimals with trailing zeros
    // dropped: 2/3 gives 66.67, 1/160 = 0.625 gives 0.63, 1/8 gives 12.5, and 5/10 gives 50.
    QTest::newRow("first answer right") << 1 << 0 << std::string("总计 1 题, 正确 1 题, 错误 0 题, 正确率100%");
    QTest::newRow("first answer wrong") << 0 << 1 << std::string("总计 1 题, 正确 0 题, 错误 1 题, 正确率0%");
    QTest::newRow("two of three") << 2 << 1 << std::string("总计 3 题, 正确 2 题, 错误 1 题, 正确率66.67%");
    QTest::newRow("one of 160 rounds half up")
        << 1 << 159 << std::string("总计 160 题, 正确 1 题, 错误 159 题, 正确率0.63%");
    QTest::newRow("one of eight") << 1 << 7 << std::string("总计 8 题, 正确 1 题, 错误 7 题, 正确率12.5%");
    QTest::newRow("half") << 5 << 5 << std::string("总计 10 题, 正确 5 题, 错误 5 题, 正确率50%");
    QTest::newRow("one of three rounds down") << 1 << 2 << std::string("总计 3 题, 正确 1 题, 错误 2 题, 正确率33.33%");
}

void TestJudge::writesScore()
{
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(std::string, score);
    QCOMPARE(scoreText(right, wrong), score);
}

void TestJudge::shortensLongAnswers_data()
{
    QTest::addColumn<std::string>("answer");
    QTest::addColumn<std::string>("display");

    const std::string a39(39, 'a');
    const std::string b40(40, 'b');
    const std::string z60(60, 'z');
    // 39 + 1 + 39 = 79 bytes shows whole, while 39 + 1 + 40 = 80 bytes shortens every piece. Each
    // piece keeps at most 12 bytes, gains "..." and is followed by "|", and even a short piece
    // like "ab" gains "...".
    QTest::newRow("79 bytes shown whole") << a39 + "|" + std::string(39, 'b') << a39 + "|" + std::string(39, 'b');
    QTest::newRow("80 bytes cut piece by piece") << a39 + "|" + b40 << std::string("aaaaaaaaaaaa...|bbbbbbbbbbbb...|");
    QTest::newRow("short piece kept whole") << "ab|" + std::string(80, 'c') << std::string("ab...|cccccccccccc...|");
    // 11 ASCII bytes and a double-byte character: cutting at 12 bytes would split the character.
    QTest::newRow("cut before a split character") << "xxxxxxxxxxx安全|" + z60 + "|安全管理法律法规"
                                                  << std::string("xxxxxxxxxxx...|zzzzzzzzzzzz...|安全管理法律...|");
    QTest::newRow("trailing pipe adds no piece")
        << z60 + "|" + std::string(20, 'y') + "|" << std::string("zzzzzzzzzzzz...|yyyyyyyyyyyy...|");
}

void TestJudge::shortensLongAnswers()
{
    QFETCH(std::string, answer);
    QFETCH(std::string, display);
    // Checked directly, then again through the wrong-answer label.
    QCOMPARE(answerDisplay(answer), display);

    QuestionRow current = shownQuestion;
    current.answer = answer;
    JudgeFixture f(current);
    // Box 1 shows "A", which matches none of these answers, so the press is wrong and the label
    // shows the shortened text.
    f.page.option(1).ticked = true;
    f.press();
    QCOMPARE(f.page.answerText, "×:" + display);
}

void TestJudge::nextStartsDrawWhilePoolHoldsNumbers()
{
    JudgeFixture f;
    // Sets up the page as a right answer leaves it: next-question caption, ticks and the judgement
    // label.
    f.page.submit = "下一题";
    f.page.tick({1, 3});
    f.page.setAnswerLabel("√:A|C", AnswerColour::right);

    f.press();

    // One draw is started, the page is reset for a new answer, and no judgement is recorded.
    QCOMPARE(f.page.drawsStarted, 1);
    QCOMPARE(f.page.answerText, std::string());
    QCOMPARE(f.page.answerBackground, AnswerColour::cleared);
    QCOMPARE(f.tickedTags(), QList<int>());
    QCOMPARE(f.page.submit, std::string("提交"));
    QCOMPARE(f.state.rightCount + f.state.wrongCount, 0);
    QCOMPARE(f.observer.answers, JudgedAnswers());
}

void TestJudge::nextAsksForImportWhenPoolIsEmpty_data()
{
    QTest::addColumn<DrawOrder>("order");
    QTest::addColumn<bool>("draws");

    // With an empty pool, the pool-based orders and random report the empty pool instead of
    // drawing.
    QTest::newRow("no repeat") << DrawOrder::noRepeat << false;
    QTest::newRow("random") << DrawOrder::random << false;
    QTest::newRow("weak first") << DrawOrder::weakFirst << false;
    // It draws from the whole bank list; its draw says when nothing is left for today.
    QTest::newRow("due review") << DrawOrder::dueReview << true;
}

void TestJudge::nextAsksForImportWhenPoolIsEmpty()
{
    QFETCH(DrawOrder, order);
    QFETCH(bool, draws);
    JudgeFixture f;
    f.page.order = order;
    f.state.drawPool.clear();
    f.page.submit = "下一题";
    f.page.tick({1, 3});

    f.press();

    QCOMPARE(f.page.drawsStarted, draws ? 1 : 0);
    QCOMPARE(f.page.answerText, std::string(draws ? "" : "题目库存为0, 重新导入题库"));
    QCOMPARE(f.page.answerBackground, draws ? AnswerColour::cleared : AnswerColour::emptyPool);
    QCOMPARE(f.page.submit, std::string(draws ? "提交" : "下一题"));
    // When no draw starts, the ticks and the next-question caption stay as they were.
    QCOMPARE(f.tickedTags(), draws ? QList<int>() : QList<int>({1, 3}));
}

void TestJudge::practisesAGivenQuestion()
{
    // After a right answer, with its ticks and judgement still shown.
    JudgeFixture f;
    f.page.submit = "下一题";
    f.page.tick({1, 3});
    f.page.setAnswerLabel("√:A|C", AnswerColour::right);
    f.page.numberBox = "12";
    // A row outside the state's pool and bank, as a practised mistake would be.
    const QuestionRow mistake {"3", "安全帽的作用?", "防砸     防晒", "防砸"};

    // practiseQuestion takes a RandomSource; this one returns 1 on every call.
    RandomSource random([] { return 1u; });
    practiseQuestion(f.page, f.state, mistake, random);

    QCOMPARE(
        QuestionRow({f.state.currentNumber, f.state.currentQuestion, f.state.currentOptions, f.state.currentAnswer}),
        mistake);
    QCOMPARE(f.page.question, mistake.question);
    QCOMPARE(f.page.visibleCaptions(), Texts({"防砸", "防晒"}));
    // Only two options, so box 3 is left blank.
    QCOMPARE(f.page.option(3).caption, std::string());
    QCOMPARE(f.tickedTags(), QList<int>());
    QCOMPARE(f.page.answerText, std::string());
    QCOMPARE(f.page.answerBackground, AnswerColour::cleared);
    QCOMPARE(f.page.submit, std::string("提交"));
    QCOMPARE(f.page.numberBox, std::string("12")); // the bank list's place stays
    // Practising a given question never starts a draw.
    QCOMPARE(f.page.drawsStarted, 0);
}

QTEST_GUILESS_MAIN(TestJudge)
#include "TestJudge.moc"
