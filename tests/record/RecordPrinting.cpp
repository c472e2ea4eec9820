/*
 * Turns vectors of record statistics into failure text for QCOMPARE. Each item becomes one line
 * through the describe overload for its type. listText gathers those lines and hands them to
 * QTest::toString for a vector of strings, and each specialization below only forwards to it. The
 * returned text is newly allocated, as QTest expects, and QTest frees it.
 */
#include "RecordPrinting.h"

#include <optional>
#include <sstream>
#include <string>

using namespace lunvexa;

namespace {

std::string describe(const CategoryStatistics& item)
{
    std::ostringstream out;
    out << item.caption << ": bank " << item.bankQuestions << ", answered " << item.answeredQuestions << ", answers "
        << item.answers << " (" << item.rightAnswers << " right), last 7 days " << item.recentAnswers << " ("
        << item.recentRightAnswers << " right), last wrong " << item.lastWrongQuestions;
    return out.str();
}

std::string describe(const DayStatistics& item)
{
    std::ostringstream out;
    // Prints the day as an ISO yyyy-MM-dd date, followed by its answer counts.
    out << item.day.toString(Qt::ISODate).toStdString() << ": " << item.answers << " (" << item.rightAnswers
        << " right)";
    return out.str();
}

std::string describe(const FrequentMistake& item)
{
    const QuestionRow& row = item.question;
    // Joins the four row fields with | and appends how often the question was wrong out of how
    // often it was answered.
    return row.number + " | " + row.question + " | " + row.options + " | " + row.answer + ": wrong "
        + std::to_string(item.timesWrong) + " of " + std::to_string(item.timesAnswered);
}

std::string describe(const QuestionStanding& item)
{
    return item.question + ": " + std::to_string(item.rightStreak) + " right in a row";
}

std::string describe(const RecordedExamResult& item)
{
    const ExamResult& result = item.result;
    std::ostringstream out;
    out << item.finishedAtMs << ' ' << result.category << ' ' << result.rightCount << '/' << result.questionCount << ' '
        << result.scoreText << (result.passed ? " passed" : " failed") << " mark " << result.passMark << ' '
        << result.secondsUsed << " s, " << (result.marks.byType ? "by type" : "random");
    // Prints each question type's count and points in halves, for example 10x3/2 for ten questions
    // worth one and a half points; pointHalves is indexed like counts and must be at least as
    // long.
    for (size_t type = 0; type < result.marks.counts.size(); ++type)
        out << ' ' << result.marks.counts[type] << 'x' << result.marks.pointHalves[type] << "/2";
    out << ", " << result.marks.earnedHalves << '/' << result.marks.fullMarkHalves << " halves";
    // The forecast, in tenths of a point, is printed only when the result has one.
    if (const std::optional<ExamForecast>& forecast = result.forecast) {
        out << ", forecast " << forecast->expectedTenths << " (" << forecast->lowTenths << '-' << forecast->highTenths
            << "), pass " << forecast->passTenths;
    }
    return out.str();
}

template <typename Item> char* listText(const std::vector<Item>& items)
{
    std::vector<std::string> lines;
    for (const Item& item : items)
        lines.push_back(describe(item));
    // The vector-of-strings printer escapes GBK bytes as GbkPrinting does.
    return QTest::toString(lines);
}

} // namespace

namespace QTest {
template <> char* toString(const std::vector<CategoryStatistics>& items)
{
    return listText(items);
}

template <> char* toString(const std::vector<DayStatistics>& items)
{
    return listText(items);
}

template <> char* toString(const std::vector<FrequentMistake>& items)
{
    return listText(items);
}

template <> char* toString(const std::vector<QuestionStanding>& items)
{
    return listText(items);
}

template <> char* toString(const std::vector<RecordedExamResult>& items)
{
    return listText(items);
}
} // namespace QTest
