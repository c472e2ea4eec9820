#include "record/MemoryModel.h"

#include <QDateTime>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace lunvexa;

namespace {

constexpr std::int64_t minuteMs = 60 * 1000;
constexpr std::int64_t dayMs = 24 * 60 * minuteMs;

// A question's answers: whether right, and when, in minutes after the first.
using Answers = std::vector<std::pair<bool, int>>;

std::int64_t firstAnswerMs()
{
    return QDateTime(QDate(2026, 3, 2), QTime(9, 0)).toMSecsSinceEpoch();
}

MemoryState afterAnswers(const MemoryModel& model, const Answers& answers)
{
    MemoryState state;
    for (const auto& [right, minutes] : answers)
        state = model.reviewed(state, right, firstAnswerMs() + minutes * minuteMs);
    return state;
}

// FSRS-6's defaults with the short-term weights w17, w18 and w19 of the example with which the
// authors introduced the short-term formula (open-spaced-repetition/fsrs4anki, issue 708).
MemoryModel shortTermExample()
{
    MemoryModel::Weights weights = MemoryModel::defaultWeights;
    weights[17] = 0.7;
    weights[18] = 0.4;
    weights[19] = 0.18;
    return MemoryModel(weights);
}

} // namespace

Q_DECLARE_METATYPE(Answers)

class TestMemoryModel final : public QObject
{
    Q_OBJECT

private slots:
    void followsTheFormulas_data();
    void followsTheFormulas();
    void keepsTheFirstAnswer();
    void recallIsNinetyPercentAtTheStability_data();
    void recallIsNinetyPercentAtTheStability();
    void recallBeforeAndWithoutAnswers();
    void sameDayRightAnswerGrowsAsPublished_data();
    void sameDayRightAnswerGrowsAsPublished();
    void powerCurveOfDecayOneHalf();
};

// Stability and difficulty after answers, worked from FSRS-6's published formulas and defaults:
// S0(good) = w2, S0(again) = w0, D0(again) = w4, D0(good) = w4 - e^(2 w5) + 1, and so on.
void TestMemoryModel::followsTheFormulas_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("difficulty");

    constexpr int day = 24 * 60;
    QTest::newRow("right") << Answers {{true, 0}} << 2.3065 << 2.118103970459015;
    QTest::newRow("wrong") << Answers {{false, 0}} << 0.212 << 6.4133;
    QTest::newRow("right, right 3 days later")
        << Answers {{true, 0}, {true, 3 * day}} << 13.826903694354572 << 2.1112142357853942;
    QTest::newRow("right, wrong 3 days later")
        << Answers {{true, 0}, {false, 3 * day}} << 0.6368506992409603 << 7.394502741279718;
    QTest::newRow("wrong, right a day later")
        << Answers {{false, 0}, {true, day}} << 1.8867876195204154 << 6.402115069296838;
    QTest::newRow("wrong, right 10 days later")
        << Answers {{false, 0}, {true, 10 * day}} << 3.7216119985273877 << 6.402115069296838;
    // Forgotten long after a lapse: the new stability would exceed the old one, and is held to it.
    QTest::newRow("wrong twice, wrong again 200 days later")
        << Answers {{false, 0}, {false, 120}, {false, 200 * day}} << 0.08335671711031603 << 9.592868765339693;
    QTest::newRow("right four times, each when due")
        << Answers {{true, 0}, {true, 3321}, {true, 20469}, {true, 91969}} << 173.81170147277902 << 2.0974554287524394;
    // The same day: the short-term formula, which never lowers the stability on a right answer.
    QTest::newRow("right, right 2 hours later") << Answers {{true, 0}, {true, 120}} << 2.3065 << 2.1112142357853942;
    QTest::newRow("right, wrong 2 hours later")
        << Answers {{true, 0}, {false, 120}} << 0.7750839828558983 << 7.394502741279718;
    QTest::newRow("wrong, wrong 2 hours later")
        << Answers {{false, 0}, {false, 120}} << 0.08335671711031603 << 8.806304468856837;
}

void TestMemoryModel::followsTheFormulas()
{
    QFETCH(Answers, answers);
    QFETCH(double, stability);
    QFETCH(double, difficulty);

    const MemoryState state = afterAnswers(MemoryModel(), answers);
    QCOMPARE(state.stability, stability);
    QCOMPARE(state.difficulty, difficulty);
}

void TestMemoryModel::keepsTheFirstAnswer()
{
    const MemoryState state = afterAnswers(MemoryModel(), {{false, 0}, {true, 60}, {true, 3000}});
    QCOMPARE(state.reviews, 3);
    QCOMPARE(state.firstRight, false);
    QCOMPARE(state.firstReviewMs, firstAnswerMs());
    QCOMPARE(state.lastReviewMs, firstAnswerMs() + 3000 * minuteMs);
}

// By its definition the stability is the time to a recall of 90%, at any stability.
void TestMemoryModel::recallIsNinetyPercentAtTheStability_data()
{
    QTest::addColumn<double>("stability");

    QTest::newRow("an hour") << 1.0 / 24;
    QTest::newRow("a right first answer's") << 2.3065;
    QTest::newRow("a year") << 365.0;
}

void TestMemoryModel::recallIsNinetyPercentAtTheStability()
{
    QFETCH(double, stability);

    const MemoryModel model;
    MemoryState state;
    state.stability = stability;
    state.difficulty = 5;
    state.lastReviewMs = firstAnswerMs();
    state.reviews = 1;
    const std::int64_t due = model.dueMs(state);
    QCOMPARE(due, firstAnswerMs() + std::llround(stability * dayMs));
    QCOMPARE(std::round(model.recall(state, due) * 1e6), 0.9e6);
    QVERIFY(model.recall(state, due - 1000) > MemoryModel::targetRecall);
    QVERIFY(model.recall(state, due + 1000) < MemoryModel::targetRecall);
    QCOMPARE(model.recall(state, firstAnswerMs()), 1.0);
    // Due at 80% later than at 90%, at 95% sooner.
    QVERIFY(model.dueMs(state, 0.8) > due);
    QVERIFY(model.dueMs(state, 0.95) < due);
}

void TestMemoryModel::recallBeforeAndWithoutAnswers()
{
    const MemoryModel model;
    const MemoryState state = afterAnswers(model, {{true, 0}});
    QCOMPARE(model.recall(state, firstAnswerMs() - dayMs), 1.0); // a clock set back
    QCOMPARE(model.recall(MemoryState(), firstAnswerMs()), 0.0);
}

// The authors' example: with w17 0.7, w18 0.4 and w19 0.18 a right answer the same day multiplies
// the stability by 1.323 S^-0.18, so it grows while S is below about 4.8 days and stays above.
void TestMemoryModel::sameDayRightAnswerGrowsAsPublished_data()
{
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("growth");

    QTest::newRow("one day") << 1.0 << std::exp(0.28);
    QTest::newRow("half a day") << 0.5 << std::exp(0.28) * std::pow(0.5, -0.18);
    QTest::newRow("where growth ends") << std::exp(0.28 / 0.18) << 1.0;
    QTest::newRow("ten days, never shrinks") << 10.0 << 1.0;
}

void TestMemoryModel::sameDayRightAnswerGrowsAsPublished()
{
    QFETCH(double, stability);
    QFETCH(double, growth);

    const MemoryModel model = shortTermExample();
    MemoryState state;
    state.stability = stability;
    state.difficulty = 5;
    state.lastReviewMs = firstAnswerMs();
    state.reviews = 1;
    QCOMPARE(std::round(model.reviewed(state, true, firstAnswerMs() + 120 * minuteMs).stability / stability * 1000),
        std::round(growth * 1000));
}

// With a decay of 0.5 (FSRS-4.5 and FSRS-5) the curve is (1 + 19/81 t/S)^-0.5: one half at
// t = 3 x 81/19 S.
void TestMemoryModel::powerCurveOfDecayOneHalf()
{
    MemoryModel::Weights weights = MemoryModel::defaultWeights;
    weights[20] = 0.5;
    const MemoryModel model(weights);
    MemoryState state;
    state.stability = 10;
    state.difficulty = 5;
    state.lastReviewMs = firstAnswerMs();
    state.reviews = 1;
    const auto at = [](double days) { return firstAnswerMs() + std::llround(days * dayMs); };
    QCOMPARE(std::round(model.recall(state, at(3 * 81.0 / 19 * 10)) * 1e9), 0.5e9);
    QCOMPARE(std::round(model.recall(state, at(10)) * 1e9), 0.9e9);
}

QTEST_GUILESS_MAIN(TestMemoryModel)
#include "TestMemoryModel.moc"
