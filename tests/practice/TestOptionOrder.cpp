/*
 * Checks how practice options are shuffled by driving shuffledOptionOrder with a RandomSource
 * whose tick never moves, so each tick value gives one repeatable order. Each data row states, for
 * every shown box, which stored option must appear there, or anyFree. The shuffled order must be a
 * permutation that keeps the pinned options. Other slots check which texts count as referring to
 * the other options, and that one tick repeats its order while neighbouring ticks differ. They
 * also check that four free options reach all their orders, and how inOptionOrder and
 * isOrderOfOptions read an order.
 */
#include "GbkPrinting.h"

#include "practice/OptionOrder.h"
#include "practice/RandomSource.h"

#include <QList>
#include <QTest>

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

using namespace lunvexa;

namespace {

// Marks a box that may show any option no other box pins; -1 is never an option index, so it
// cannot clash with a pinned one.
constexpr int anyFree = -1;

QList<int> listOf(const OptionOrder& order)
{
    // Copies the order into a QList so QCOMPARE can compare and print it and std::set can hold it
    // by its ordering.
    return {order.begin(), order.end()};
}

QList<int> shuffled(const Texts& options, std::uint32_t tick)
{
    // The tick source returns the same value on every read, so the whole order depends on tick
    // alone.
    RandomSource random([tick] { return tick; });
    // The views point into options, which outlive the call.
    const std::vector<std::string_view> views(options.begin(), options.end());
    return listOf(shuffledOptionOrder(views, random));
}

} // namespace

class TestOptionOrder final : public QObject
{
    Q_OBJECT

private slots:
    void keepsFixedPlaces_data();
    void keepsFixedPlaces();
    void knowsOptionsReferringToTheOthers_data();
    void knowsOptionsReferringToTheOthers();
    void seededOrderIsReproducible();
    void reachesEveryOrderOfFourOptions();
    void showsTheOptionsInTheOrder();
};

void TestOptionOrder::keepsFixedPlaces_data()
{
    QTest::addColumn<Texts>("options");
    QTest::addColumn<QList<int>>("fixed"); // per box the option it must show, or anyFree

    QTest::newRow("正确 错误") << Texts {"正确", "错误"} << QList<int> {0, 1};
    // Box 0 shows stored option 1: the true word leads a true/false pair whichever order it is
    // stored in.
    QTest::newRow("错误 正确 stored, true word first") << Texts {"错误", "正确"} << QList<int> {1, 0};
    QTest::newRow("错 对") << Texts {"错", "对"} << QList<int> {1, 0};
    QTest::newRow("√ ×") << Texts {"√", "×"} << QList<int> {0, 1};
    QTest::newRow("否 是") << Texts {"否", "是"} << QList<int> {1, 0};
    // A pair is only pinned when it is the whole list; a third option frees all three.
    QTest::newRow("a pair and a third option: all free")
        << Texts {"正确", "错误", "不确定"} << QList<int> {anyFree, anyFree, anyFree};
    // Box 3 shows option 2, the referring one, while the other three shuffle among boxes 0 to 2.
    QTest::newRow("referring option last")
        << Texts {"冷却", "隔离", "以上都对", "窒息"} << QList<int> {anyFree, anyFree, anyFree, 2};
    // Both referring options, 0 and 3, go to the last two boxes in their stored order, and options
    // 1 and 2 fill boxes 0 and 1.
    QTest::newRow("two referring, in stored order")
        << Texts {"都对", "冷却", "隔离", "都不对"} << QList<int> {anyFree, anyFree, 0, 3};
    QTest::newRow("spaces and a full stop")
        << Texts {" 以上均不正确。 ", "冷却", "隔离"} << QList<int> {anyFree, anyFree, 0};
    // When every option refers, none moves.
    QTest::newRow("all refer") << Texts {"以上都是", "全部都对"} << QList<int> {0, 1};
    QTest::newRow("one option") << Texts {"冷却"} << QList<int> {0};
    QTest::newRow("no option") << Texts {} << QList<int> {};
}

void TestOptionOrder::keepsFixedPlaces()
{
    QFETCH(Texts, options);
    QFETCH(QList<int>, fixed);

    // Fifty ticks sample many orders, and each one must keep every rule of the row.
    for (std::uint32_t tick = 0; tick < 50; ++tick) {
        const QList<int> order = shuffled(options, tick);
        QCOMPARE(order.size(), fixed.size());
        QVERIFY(isOrderOfOptions({order.begin(), order.end()}, static_cast<int>(options.size())));
        for (qsizetype box = 0; box < fixed.size(); ++box) {
            // A free box must show an option that no box pins: with fixed {-1, -1, -1, 2}, option
            // 2 may never appear in boxes 0 to 2.
            if (fixed[box] != anyFree)
                QCOMPARE(order[box], fixed[box]);
            else
                QVERIFY(!fixed.contains(order[box]));
        }
    }
}

void TestOptionOrder::knowsOptionsReferringToTheOthers_data()
{
    QTest::addColumn<std::string>("option");
    QTest::addColumn<bool>("refers");

    // Three heads by five tails give 15 rows, every one referring.
    for (const char* head : {"以上", "全部", "以上全部"}) {
        for (const char* tail : {"都对", "都是", "都不对", "均正确", "均不正确"})
            QTest::addRow("%s%s", head, tail) << std::string(head) + tail << true;
    }
    // These two tails refer on their own, but 都是 on its own does not.
    QTest::newRow("都对 alone") << std::string("都对") << true;
    QTest::newRow("都不对 alone") << std::string("都不对") << true;
    QTest::newRow("with a full stop") << std::string("以上都对。") << true;
    QTest::newRow("with spaces") << std::string("　以上都对 ") << true;
    // Only one trailing full stop is dropped before matching.
    QTest::newRow("two full stops") << std::string("以上都对。。") << false;
    QTest::newRow("more text after") << std::string("以上都对的说法") << false;
    // Any text before the phrase, such as a letter label, stops it from referring.
    QTest::newRow("more text before") << std::string("A.以上都对") << false;
    QTest::newRow("the head alone") << std::string("以上") << false;
    QTest::newRow("都是 alone") << std::string("都是") << false;
    QTest::newRow("an ordinary option") << std::string("冷却") << false;
}

void TestOptionOrder::knowsOptionsReferringToTheOthers()
{
    QFETCH(std::string, option);
    QFETCH(bool, refers);

    QCOMPARE(refersToOtherOptions(option), refers);
}

void TestOptionOrder::seededOrderIsReproducible()
{
    const Texts options = {"甲", "乙", "丙", "丁", "戊"};
    QCOMPARE(shuffled(options, 4711), shuffled(options, 4711));
    // Ten neighbouring ticks must give more than one order, which proves the tick reaches the
    // shuffle.
    std::set<QList<int>> orders;
    for (std::uint32_t tick = 4711; tick < 4721; ++tick)
        orders.insert(shuffled(options, tick));
    QVERIFY(orders.size() > 1);
}

void TestOptionOrder::reachesEveryOrderOfFourOptions()
{
    // With a referring fifth option, which stays last.
    const Texts options = {"甲", "乙", "丙", "丁", "以上都对"};
    std::set<QList<int>> orders;
    // A thousand ticks must keep option 4 last each time and, between them, cover all 4! = 24
    // orders of the four free options.
    for (std::uint32_t tick = 0; tick < 1000; ++tick) {
        const QList<int> order = shuffled(options, tick);
        QCOMPARE(order.back(), 4);
        orders.insert(order);
    }
    QCOMPARE(orders.size(), size_t {24});
}

void TestOptionOrder::showsTheOptionsInTheOrder()
{
    const std::vector<std::string_view> options = {"甲", "乙", "丙"};
    // storedOptionOrder(n) is 0 to n-1 in turn; n = 0 gives an empty order.
    QCOMPARE(listOf(storedOptionOrder(3)), QList<int>({0, 1, 2}));
    QCOMPARE(listOf(storedOptionOrder(0)), QList<int>());
    const auto shown = [&](const OptionOrder& order) {
        const std::vector<std::string_view> views = inOptionOrder(options, order);
        return Texts(views.begin(), views.end());
    };
    QCOMPARE(shown({2, 0, 1}), Texts({"丙", "甲", "乙"}));
    QCOMPARE(shown(storedOptionOrder(3)), Texts({"甲", "乙", "丙"}));
    // inOptionOrder drops indexes outside the list: of {2, 3, -1, 0} on three options, only 2 and
    // 0 are shown.
    QCOMPARE(shown({2, 3, -1, 0}), Texts({"丙", "甲"}));

    QVERIFY(isOrderOfOptions({2, 0, 1}, 3));
    // A valid order holds each index from 0 to n-1 exactly once, so a duplicate, a short list, 3
    // or -1 each fail.
    QVERIFY(!isOrderOfOptions({0, 0, 1}, 3));
    QVERIFY(!isOrderOfOptions({0, 1}, 3));
    QVERIFY(!isOrderOfOptions({0, 1, 3}, 3));
    QVERIFY(!isOrderOfOptions({0, -1, 1}, 3));
    QVERIFY(!isOrderOfOptions({1, 2, 2}, 3));
}

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestOptionOrder)
#include "TestOptionOrder.moc"
