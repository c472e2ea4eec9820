/*
 * Formats the statistics as the page's texts. Each table's columns are a fixed list of caption and
 * cell function, handed out as spans, and textRows builds one cell per column for every item.
 * Percentages, exam times, forecasts and day lines are formatted here as well.
 */
#include "StatisticsTexts.h"

#include "common/NumberText.h"

#include <QDateTime>

#include <array>
#include <optional>

namespace lunvexa {

std::string percentText(long long part, long long whole)
{
    // A whole of zero or less gives "-" before any division.
    if (whole <= 0)
        return "-";
    // shareInTenths gives tenths of a percent, so 667 becomes 66.7 and then "66.7%".
    return decimalText(static_cast<double>(shareInTenths(part, whole)) / 10) + "%";
}

namespace {

using CategoryColumn = TextColumn<CategoryStatistics>;
// to_array sizes the array from the list, so adding or removing a column takes only its entry.
const auto categoryColumnList = std::to_array<CategoryColumn>({
    {"分类", [](const CategoryStatistics& c) { return c.caption; }},
    {"题库题数", [](const CategoryStatistics& c) { return integerText(c.bankQuestions); }},
    {"已答题数", [](const CategoryStatistics& c) { return integerText(c.answeredQuestions); }},
    {"作答次数", [](const CategoryStatistics& c) { return integerText(c.answers); }},
    {"正确率", [](const CategoryStatistics& c) { return percentText(c.rightAnswers, c.answers); }},
    {"近7天正确率", [](const CategoryStatistics& c) { return percentText(c.recentRightAnswers, c.recentAnswers); }},
    {"上次答错", [](const CategoryStatistics& c) { return integerText(c.lastWrongQuestions); }},
});

using MistakeColumn = TextColumn<FrequentMistake>;
const auto mostWrongColumnList = std::to_array<MistakeColumn>({
    {"题目", [](const FrequentMistake& m) { return m.question.question; }},
    {"答错/作答",
        [](const FrequentMistake& m) { return integerText(m.timesWrong) + "/" + integerText(m.timesAnswered); }},
});

using ExamResultColumn = TextColumn<RecordedExamResult>;
const auto examResultColumnList = std::to_array<ExamResultColumn>({
    {"日期",
        [](const RecordedExamResult& r) {
            // The finish moment is shown in local time, as QDateTime reads it, to the minute.
            return QDateTime::fromMSecsSinceEpoch(r.finishedAtMs).toString(u"yyyy-MM-dd HH:mm").toStdString();
        }},
    {"分类", [](const RecordedExamResult& r) { return r.result.category; }},
    {"得分", [](const RecordedExamResult& r) { return r.result.scoreText + "分"; }},
    {"预计",
        [](const RecordedExamResult& r) {
            const std::optional<ExamForecast>& forecast = r.result.forecast;
            // Tenths become one decimal, so 853 reads "85.3分"; without a forecast the cell stays
            // empty.
            return forecast ? decimalText(forecast->expectedTenths / 10.0) + "分" : std::string();
        }},
    {"结果", [](const RecordedExamResult& r) { return std::string(r.result.passed ? "合格" : "不合格"); }},
});

} // namespace

std::span<const TextColumn<CategoryStatistics>> categoryColumns()
{
    return categoryColumnList;
}

std::span<const TextColumn<FrequentMistake>> mostWrongColumns()
{
    return mostWrongColumnList;
}

std::span<const TextColumn<RecordedExamResult>> examResultColumns()
{
    return examResultColumnList;
}

std::vector<TextRow> categoryRows(std::span<const CategoryStatistics> categories)
{
    // Rows follow the order of the items, and cells follow the order of the columns.
    return textRows(categories, categoryColumns());
}

std::vector<TextRow> mostWrongRows(std::span<const FrequentMistake> mistakes)
{
    return textRows(mistakes, mostWrongColumns());
}

std::vector<TextRow> examResultRows(std::span<const RecordedExamResult> results)
{
    return textRows(results, examResultColumns());
}

std::string dayText(const DayStatistics& day)
{
    const std::string date = integerText(day.day.month()) + "月" + integerText(day.day.day()) + "日";
    // A day without answers shows no accuracy, which would only be "-".
    if (day.answers <= 0)
        return date + " 未答题";
    return date + " 答题" + integerText(day.answers) + "次 正确率" + percentText(day.rightAnswers, day.answers);
}

} // namespace lunvexa
