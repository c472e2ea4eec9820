#include "StatisticsTexts.h"

#include "common/NumberText.h"

#include <QDateTime>

namespace lunvexa {

std::string percentText(long long part, long long whole)
{
    if (whole <= 0)
        return "-";
    return decimalText(static_cast<double>(shareInTenths(part, whole)) / 10) + "%";
}

std::vector<TextRow> categoryRows(std::span<const CategoryStatistics> categories)
{
    std::vector<TextRow> rows;
    for (const CategoryStatistics& category : categories) {
        rows.push_back({category.caption, integerText(category.bankQuestions), integerText(category.answeredQuestions),
            integerText(category.answers), percentText(category.rightAnswers, category.answers),
            percentText(category.recentRightAnswers, category.recentAnswers),
            integerText(category.lastWrongQuestions)});
    }
    return rows;
}

std::vector<TextRow> mostWrongRows(std::span<const FrequentMistake> mistakes)
{
    std::vector<TextRow> rows;
    for (const FrequentMistake& mistake : mistakes)
        rows.push_back(
            {mistake.question.question, integerText(mistake.timesWrong) + "/" + integerText(mistake.timesAnswered)});
    return rows;
}

std::vector<TextRow> examResultRows(std::span<const RecordedExamResult> results)
{
    std::vector<TextRow> rows;
    for (const RecordedExamResult& recorded : results) {
        const ExamResult& result = recorded.result;
        const QString when = QDateTime::fromMSecsSinceEpoch(recorded.finishedAtMs).toString(u"yyyy-MM-dd HH:mm");
        rows.push_back(
            {when.toStdString(), result.category, result.scoreText + "分", result.passed ? "合格" : "不合格"});
    }
    return rows;
}

std::string dayText(const DayStatistics& day)
{
    const std::string date = integerText(day.day.month()) + "月" + integerText(day.day.day()) + "日";
    if (day.answers <= 0)
        return date + " 未答题";
    return date + " 答题" + integerText(day.answers) + "次 正确率" + percentText(day.rightAnswers, day.answers);
}

} // namespace lunvexa
