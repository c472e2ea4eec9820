#include "ForecastPrinting.h"
#include "GbkPrinting.h"

#include "bank/RowStore.h"
#include "exam/PaperForecast.h"
#include "exam/StudyOutlook.h"
#include "record/ExamDayRecall.h"
#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/RecordMemory.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <sstream>
#include <vector>

using namespace lunvexa;

namespace {

using Sections = std::vector<PaperSection>;
using Recalls = std::vector<double>;

const QuestionRow trueFalse1 {"1", "判断一", "正确     错误", "正确"};
const QuestionRow single1 {"2", "单选一", "甲     乙     丙", "乙"};
const QuestionRow multiple1 {"3", "多选一", "A     B     C", "A|C"};
const QuestionRow single2 {"4", "单选二", "甲     乙", "甲"};
const QuestionRow trueFalse2 {"5", "判断二", "对     错", "错"};

PaperComposition byType(TypeCounts counts, TypeCounts pointHalves)
{
    return {PaperMode::byType, counts, pointHalves};
}

std::int64_t momentMs(int day, int hour = 9)
{
    return QDateTime(QDate(2026, 3, 2).addDays(day), QTime(hour, 0)).toMSecsSinceEpoch();
}

} // namespace

namespace QTest {
template <> char* toString(const Sections& sections)
{
    std::ostringstream out;
    for (const PaperSection& section : sections) {
        out << "{" << section.count << " of";
        for (const double recall : section.recall)
            out << ' ' << recall;
        out << ", " << section.points << " each} ";
    }
    return qstrdup(out.str().c_str());
}
} // namespace QTest

Q_DECLARE_METATYPE(Sections)
Q_DECLARE_METATYPE(ScoreForecast)
Q_DECLARE_METATYPE(PaperComposition)

class TestPaperForecast final : public QObject
{
    Q_OBJECT

private slots:
    void makesThePapersSections_data();
    void makesThePapersSections();
    void forecastsByTheMemory_data();
    void forecastsByTheMemory();
    void forecastsNowByTheRecordsClock();
    void looksAtTheExamDay();
};

void TestPaperForecast::makesThePapersSections_data()
{
    QTest::addColumn<PaperComposition>("composition");
    QTest::addColumn<Sections>("sections");

    const Recalls all = {0.1, 0.2, 0.3, 0.4, 0.5};
    QTest::newRow("drawn at random") << PaperComposition() << Sections {{all, 3, 1}};
    QTest::newRow("by type, the types in the paper's order")
        << byType({1, 2, 1}, {2, 3, 4}) << Sections {{{0.1, 0.5}, 1, 2}, {{0.2, 0.4}, 2, 3}, {{0.3}, 1, 4}};
    QTest::newRow("by type, counts and points within their bounds")
        << byType({5, 1, 0}, {0, 500, 2}) << Sections {{{0.1, 0.5}, 2, 1}, {{0.2, 0.4}, 1, 200}};
}

void TestPaperForecast::makesThePapersSections()
{
    QFETCH(PaperComposition, composition);
    QFETCH(Sections, sections);
    const RowStore bank(Rows {trueFalse1, single1, multiple1, single2, trueFalse2});
    const ExamSettings settings {3, 120, 80};
    QCOMPARE(paperSections(bank, Recalls {0.1, 0.2, 0.3, 0.4, 0.5}, composition, settings), sections);
}

void TestPaperForecast::forecastsByTheMemory_data()
{
    QTest::addColumn<Rows>("answered"); // right, at 9:00 on the first day
    QTest::addColumn<PaperComposition>("composition");
    QTest::addColumn<int>("questionCount");
    QTest::addColumn<ScoreForecast>("forecast");

    QTest::newRow("every question just answered right") << Rows {trueFalse1, single1, multiple1,
        single2} << PaperComposition() << 2 << ScoreForecast {1000, 1000, 1000, 1000};
    // A question never answered counts at the first answers' accuracy, one half before any: 0, 50 or
    // 100 points, a quarter, a half and a quarter.
    QTest::newRow("nothing answered yet") << Rows() << PaperComposition() << 2 << ScoreForecast {500, 0, 1000, 250};
    // The true/false question's point is certain; the multiple choice one's three points come at the
    // first answers' accuracy, two thirds: a quarter of the points or all of them.
    QTest::newRow("by type, at the types' points")
        << Rows {trueFalse1} << byType({1, 0, 1}, {2, 2, 6}) << 0 << ScoreForecast {750, 250, 1000, 667};
}

// The chances are the candidate's at the moment given, on the paper the settings make.
void TestPaperForecast::forecastsByTheMemory()
{
    QFETCH(Rows, answered);
    QFETCH(PaperComposition, composition);
    QFETCH(int, questionCount);
    QFETCH(ScoreForecast, forecast);
    const MemoryModel model;
    CandidateMemory memory;
    for (const QuestionRow& row : answered)
        memory.noteAnswer(model, row.question, true, momentMs(0));
    const RowStore bank(Rows {trueFalse1, single1, multiple1, single2});
    QCOMPARE(forecastPaper(bank, memory, composition, {questionCount, 120, 80}, momentMs(0)), forecast);

    // Later the answered questions are remembered less well, and worse still by a candidate whose
    // answers fell short of the model's predictions.
    if (!answered.empty()) {
        const ExamSettings settings {questionCount, 120, 80};
        const ScoreForecast later = forecastPaper(bank, memory, composition, settings, momentMs(30));
        QCOMPARE_LT(later.expectedTenths, forecast.expectedTenths);
        for (int answer = 0; answer < 100; ++answer)
            memory.calibration.note(0.9, answer % 2 == 0);
        const ScoreForecast calibrated = forecastPaper(bank, memory, composition, settings, momentMs(30));
        QCOMPARE_LT(calibrated.expectedTenths, later.expectedTenths);
    }
}

// An exam started now is forecast by what the record knows at the moment of the read.
void TestPaperForecast::forecastsNowByTheRecordsClock()
{
    QTemporaryDir dir;
    std::int64_t now = momentMs(0);
    LearningRecord record(dir.path(), {}, [&now] { return now; });
    record.write(RecordAnswers::add, {"安全管理", single1, "乙", true});
    const RowStore bank(Rows {single1});
    QCOMPARE(forecastNow(record, bank, {}, {1, 120, 80}), (ScoreForecast {1000, 1000, 1000, 1000}));
    now = momentMs(30);
    const CandidateMemory memory = record.read(RecordMemory::read);
    QCOMPARE(forecastNow(record, bank, {}, {1, 120, 80}), forecastPaper(bank, memory, {}, {1, 120, 80}, now));
    QCOMPARE(examForecast({825, 760, 890, 640}), (ExamForecast {825, 760, 890, 640}));
}

// The page's outlook: the plan now, the forecast at 9:00 on the exam date or now without one, and
// none for an empty bank list.
void TestPaperForecast::looksAtTheExamDay()
{
    const MemoryModel model;
    CandidateMemory memory;
    memory.noteAnswer(model, single1.question, true, momentMs(0));
    const RowStore bank(Rows {single1, single2});
    const ExamSettings settings {2, 120, 80};
    const QDate examDate = QDate(2026, 3, 2).addDays(20);

    const StudyOutlook withDate = studyOutlook(bank, memory, {20, examDate}, {}, settings, momentMs(0, 15));
    QCOMPARE(withDate.today, QDate(2026, 3, 2));
    QCOMPARE(withDate.plan.daysToExam, std::optional<int>(20));
    QCOMPARE(withDate.plan.newToday, 1);
    QCOMPARE(withDate.forecast,
        std::optional<ScoreForecast>(
            forecastPaper(bank, memory, {}, settings, forecastMomentMs(momentMs(0, 15), examDate))));
    QCOMPARE_LT(withDate.forecast->expectedTenths, 1000);

    const StudyOutlook withoutDate = studyOutlook(bank, memory, {20, {}}, {}, settings, momentMs(0, 15));
    QCOMPARE(
        withoutDate.forecast, std::optional<ScoreForecast>(forecastPaper(bank, memory, {}, settings, momentMs(0, 15))));

    const StudyOutlook empty = studyOutlook(RowStore(), memory, {20, {}}, {}, settings, momentMs(0, 15));
    QCOMPARE(empty.forecast, std::optional<ScoreForecast>());
    QCOMPARE(forecastLabelText(empty.forecast), std::string("题库列表为空, 导入题库后预计得分"));
    QCOMPARE(forecastLabelText(withDate.forecast), forecastText(*withDate.forecast));
}

QTEST_GUILESS_MAIN(TestPaperForecast)
#include "TestPaperForecast.moc"
