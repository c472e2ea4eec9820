/*
 * Checks isAnswerRight and isAnswerPiece, which judge ticked option texts against a stored answer
 * of pieces joined by "|". Table rows fix the rules. A match compares sets, so order and repeats
 * on either side do not matter. A trailing "|" adds no piece, and bytes must match exactly. An
 * empty answer or no ticks is always wrong. An exhaustive pass over five options checks that
 * judging agrees with joining the ticks in box order, for every answer stored in option order.
 */
#include "GbkPrinting.h"

#include "practice/AnswerJudging.h"

#include <QTest>

#include <string>
#include <string_view>
#include <vector>

using namespace lunvexa;

namespace {

// Turns the ticked texts into string_views for isAnswerRight. The views point into `ticked`, so
// `ticked` must outlive the call.
bool judged(const Texts& ticked, const std::string& answer)
{
    const std::vector<std::string_view> views(ticked.begin(), ticked.end());
    return isAnswerRight(views, answer);
}

} // namespace

class TestAnswerJudging final : public QObject
{
    Q_OBJECT

private slots:
    void judgesTheTickedSet_data();
    void judgesTheTickedSet();
    void agreesWithTheBoxOrderRuleOnAnswersInOptionOrder();
    void findsTheAnswersPieces_data();
    void findsTheAnswersPieces();
};

void TestAnswerJudging::judgesTheTickedSet_data()
{
    QTest::addColumn<Texts>("ticked");
    QTest::addColumn<std::string>("answer");
    QTest::addColumn<bool>("right");

    QTest::newRow("the one piece") << Texts {"隔离"} << std::string("隔离") << true;
    QTest::newRow("another option") << Texts {"冷却"} << std::string("隔离") << false;
    QTest::newRow("both pieces") << Texts {"冷却", "窒息"} << std::string("冷却|窒息") << true;
    QTest::newRow("ticked in another order") << Texts {"窒息", "冷却"} << std::string("冷却|窒息") << true;
    QTest::newRow("answer stored out of option order") << Texts {"A", "B"} << std::string("B|A") << true;
    // Rows 47 to 52 show set equality: an extra tick or a missing piece fails, and duplicates
    // collapse on both sides.
    QTest::newRow("a piece more") << Texts {"A", "B", "C"} << std::string("A|C") << false;
    QTest::newRow("a piece less") << Texts {"A"} << std::string("A|C") << false;
    QTest::newRow("a piece written twice") << Texts {"A"} << std::string("A|A") << true;
    QTest::newRow("two boxes of the same text") << Texts {"A", "A"} << std::string("A") << true;
    QTest::newRow("two boxes of the same text, a piece missing") << Texts {"A", "A"} << std::string("A|B") << false;
    QTest::newRow("a piece that is no option") << Texts {"A", "B"} << std::string("A|B|F") << false;
    QTest::newRow("a delimiter at the end adds no piece") << Texts {"A", "C"} << std::string("A|C|") << true;
    // Empty input on either side is wrong, even when both sides are empty and so would be equal as
    // sets.
    QTest::newRow("empty answer") << Texts {"A"} << std::string() << false;
    QTest::newRow("nothing ticked") << Texts {} << std::string("A") << false;
    QTest::newRow("nothing ticked, empty answer") << Texts {} << std::string() << false;
    // No trimming and no case folding: a trailing space or another case is a different text.
    QTest::newRow("a space more") << Texts {"A "} << std::string("A") << false;
    QTest::newRow("another case") << Texts {"a"} << std::string("A") << false;
}

void TestAnswerJudging::judgesTheTickedSet()
{
    QFETCH(Texts, ticked);
    QFETCH(std::string, answer);
    QFETCH(bool, right);

    QCOMPARE(judged(ticked, answer), right);
}

void TestAnswerJudging::agreesWithTheBoxOrderRuleOnAnswersInOptionOrder()
{
    // Every answer and every tick of five options, the answer stored in option order: the sets give
    // what the ticks joined in box order, compared with the answer byte for byte, gave.
    const Texts options = {"甲", "乙", "丙", "丁", "戊"};
    // Builds answer text from a bitmask in option order: bit i adds options[i], with "|" between
    // pieces. Mask 5 (bits 0 and 2) gives "甲|丙", and mask 0 gives "".
    const auto joined = [&](unsigned mask) {
        std::string text;
        for (size_t i = 0; i < options.size(); ++i) {
            if ((mask >> i & 1U) != 0)
                text += (text.empty() ? "" : "|") + options[i];
        }
        return text;
    };
    // 32 × 32 = 1024 pairs cover every answer subset against every tick subset of the five
    // options.
    for (unsigned answer = 0; answer < 32; ++answer) {
        for (unsigned ticks = 0; ticks < 32; ++ticks) {
            Texts ticked;
            for (size_t i = 0; i < options.size(); ++i) {
                if ((ticks >> i & 1U) != 0)
                    ticked.push_back(options[i]);
            }
            // Both texts come from joined(), so both are in option order and string equality here
            // means set equality. The empty check matches the rule that nothing ticked is wrong.
            const bool boxOrderRule = !joined(ticks).empty() && joined(ticks) == joined(answer);
            QVERIFY2(judged(ticked, joined(answer)) == boxOrderRule,
                qPrintable(QStringLiteral("answer %1, ticks %2").arg(answer).arg(ticks)));
        }
    }
}

void TestAnswerJudging::findsTheAnswersPieces_data()
{
    QTest::addColumn<std::string>("option");
    QTest::addColumn<std::string>("answer");
    QTest::addColumn<bool>("piece");

    QTest::newRow("the first piece") << std::string("冷却") << std::string("冷却|窒息") << true;
    QTest::newRow("the last piece") << std::string("窒息") << std::string("冷却|窒息") << true;
    QTest::newRow("no piece") << std::string("隔离") << std::string("冷却|窒息") << false;
    // A piece must match whole: a prefix of a piece is not a piece.
    QTest::newRow("part of a piece") << std::string("冷") << std::string("冷却|窒息") << false;
    // An empty option against an empty answer is not a piece.
    QTest::newRow("empty answer") << std::string() << std::string() << false;
}

void TestAnswerJudging::findsTheAnswersPieces()
{
    QFETCH(std::string, option);
    QFETCH(std::string, answer);
    QFETCH(bool, piece);

    QCOMPARE(isAnswerPiece(option, answer), piece);
}

QTEST_APPLESS_MAIN(TestAnswerJudging)
#include "TestAnswerJudging.moc"
