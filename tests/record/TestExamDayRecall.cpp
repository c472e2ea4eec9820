/*
 * Checks the recall expected on exam day. firstAnswerRecall gives the recall assumed for
 * unanswered questions, based on how first answers went. recallsAt gives one recall per listed
 * question at a given moment, optionally passed through a calibration curve. forecastMomentMs
 * picks that moment: 9 o'clock on the exam morning, or now.
 */
#include "record/ExamDayRecall.h"

#include <QDateTime>
#include <QList>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace lunvexa;

namespace {

std::int64_t at(const QDate& day, int hour)
{
    // Uses local time, so hour is the clock hour of that day.
    return QDateTime(day, QTime(hour, 0)).toMSecsSinceEpoch();
}

// Questions answered once: R right, W wrong.
MemoryStates firstAnswers(const MemoryModel& model, const std::string& answers)
{
    MemoryStates states;
    for (size_t index = 0; index < answers.size(); ++index) {
        // Each question is named by its position and answered once from a default state on the
        // same morning; R counts as right and any other letter as wrong.
        states["题" + std::to_string(index)]
            = model.reviewed(MemoryState(), answers[index] == 'R', at(QDate(2026, 3, 2), 9));
    }
    return states;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QDate>)

class TestExamDayRecall final : public QObject
{
    Q_OBJECT

private slots:
    void firstAnswersGiveTheUnansweredRecall_data();
    void firstAnswersGiveTheUnansweredRecall();
    void recallsOfTheList();
    void looksAtTheExamMorning_data();
    void looksAtTheExamMorning();
};

void TestExamDayRecall::firstAnswersGiveTheUnansweredRecall_data()
{
    QTest::addColumn<std::string>("answers");
    QTest::addColumn<double>("recall");

    // The values fit (right + 1) / (answers + 2): no answers give 1/2, and RRWR gives (3 + 1) / (4
    // + 2).
    QTest::newRow("no answers: one half") << std::string() << 0.5;
    QTest::newRow("one right") << std::string("R") << 2.0 / 3;
    QTest::newRow("one wrong") << std::string("W") << 1.0 / 3;
    QTest::newRow("three of four right") << std::string("RRWR") << 4.0 / 6;
}

void TestExamDayRecall::firstAnswersGiveTheUnansweredRecall()
{
    QFETCH(std::string, answers);
    QFETCH(double, recall);
    QCOMPARE(firstAnswerRecall(firstAnswers(MemoryModel(), answers)), recall);
}

void TestExamDayRecall::recallsOfTheList()
{
    const MemoryModel model;
    MemoryStates states = firstAnswers(model, "RW");
    // A later answer does not change the first answer's standing.
    states["题1"] = model.reviewed(states["题1"], true, at(QDate(2026, 3, 3), 9));
    // The list holds an unknown question and a repeated one; recalls follow list positions, and 新题
    // gets the first-answer recall, here (1 + 1) / (2 + 2) = 0.5 from one right and one wrong.
    const std::vector<std::string_view> questions {"题1", "新题", "题0", "题1"};
    const std::int64_t exam = at(QDate(2026, 3, 20), 9);
    const std::vector<double> recalls = recallsAt(model, questions, states, exam);
    const double r1 = model.recall(states["题1"], exam);
    const double r0 = model.recall(states["题0"], exam);
    QCOMPARE(QList<double>(recalls.begin(), recalls.end()), QList<double>({r1, 0.5, r0, r1}));

    // The candidate's calibration curve applies to the predictions, not to the first-answer recall.
    const RecallCurve curve {-1, 0.5};
    const std::vector<double> calibrated = recallsAt(model, questions, states, exam, curve);
    QCOMPARE(
        QList<double>(calibrated.begin(), calibrated.end()), QList<double>({curve(r1), 0.5, curve(r0), curve(r1)}));
}

void TestExamDayRecall::looksAtTheExamMorning_data()
{
    QTest::addColumn<std::optional<QDate>>("examDate");
    QTest::addColumn<std::int64_t>("nowMs");
    QTest::addColumn<std::int64_t>("momentMs");

    const QDate today(2026, 3, 10);
    QTest::newRow("no exam date: now") << std::optional<QDate>() << at(today, 15) << at(today, 15);
    // A future exam date points at 9 o'clock on its morning.
    QTest::newRow("an exam in 10 days: its morning")
        << std::optional(today.addDays(10)) << at(today, 15) << at(today.addDays(10), 9);
    // Before 9 on the exam day, the moment is still that morning; from 9 on, or once the exam day
    // has passed, it is now.
    QTest::newRow("an exam today, before 9") << std::optional(today) << at(today, 7) << at(today, 9);
    QTest::newRow("an exam today, after 9: now") << std::optional(today) << at(today, 15) << at(today, 15);
    QTest::newRow("an exam passed: now") << std::optional(today.addDays(-2)) << at(today, 15) << at(today, 15);
}

void TestExamDayRecall::looksAtTheExamMorning()
{
    QFETCH(std::optional<QDate>, examDate);
    QFETCH(std::int64_t, nowMs);
    QFETCH(std::int64_t, momentMs);
    QCOMPARE(forecastMomentMs(nowMs, examDate), momentMs);
}

QTEST_GUILESS_MAIN(TestExamDayRecall)
#include "TestExamDayRecall.moc"
