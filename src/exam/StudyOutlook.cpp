/*
 * Builds what the study page shows. The review plan comes from the memory states at nowMs, and the
 * paper forecast is made at the moment forecastMomentMs derives from the rule's exam date.
 */
#include "StudyOutlook.h"

#include "PaperForecast.h"

#include "bank/RowStore.h"
#include "record/ExamDayRecall.h"
#include "record/LocalDay.h"

#include <string_view>
#include <vector>

namespace lunvexa {

StudyOutlook studyOutlook(const RowStore& bank, const CandidateMemory& memory, const NewQuestionRule& rule,
    const PaperComposition& composition, const ExamSettings& settings, std::int64_t nowMs)
{
    std::vector<std::string_view> questions;
    questions.reserve(bank.size());
    for (size_t row = 0; row < bank.size(); ++row)
        questions.push_back(bank.view(row).question);
    StudyOutlook outlook;
    // The local day of nowMs, which is the plan's first day.
    outlook.today = localDay(nowMs);
    outlook.plan = reviewPlan(MemoryModel(), questions, memory.states, nowMs, rule);
    // An empty bank makes no paper, so the forecast stays empty and forecastLabelText shows the
    // import prompt instead.
    if (bank.size() > 0)
        outlook.forecast = forecastPaper(bank, memory, composition, settings, forecastMomentMs(nowMs, rule.examDate));
    return outlook;
}

std::string forecastLabelText(const std::optional<ScoreForecast>& forecast)
{
    return forecast ? forecastText(*forecast) : "题库列表为空, 导入题库后预计得分";
}

} // namespace lunvexa
