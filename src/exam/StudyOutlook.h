#pragma once

#include "ExamSettings.h"
#include "PaperComposition.h"
#include "ScoreForecast.h"

#include "record/CandidateMemory.h"
#include "record/ReviewPlan.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <string>

namespace lunvexa {

class RowStore;

// What the page "学习记录" shows of the days ahead for the bank list: the plan of reviews and the score
// forecast of a mock exam's paper drawn from it on the exam date, at 9:00 (forecastMomentMs), or now
// without an exam date.
struct StudyOutlook
{
    QDate today; // the plan's first day
    ReviewPlan plan;
    std::optional<ScoreForecast> forecast; // none for an empty bank list, which makes no paper
};

StudyOutlook studyOutlook(const RowStore& bank, const CandidateMemory& memory, const NewQuestionRule& rule,
    const PaperComposition& composition, const ExamSettings& settings, std::int64_t nowMs);

// The forecast's label: forecastText, or without a forecast what would give one.
std::string forecastLabelText(const std::optional<ScoreForecast>& forecast);

} // namespace lunvexa
