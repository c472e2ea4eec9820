#pragma once

#include "DueReview.h"
#include "RecallCalibration.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lunvexa {

// What the score forecast reads from the memory states.

// The moment the forecast looks at: 9:00 local time on the exam date, or now without an exam
// date, or once that moment has come.
std::int64_t forecastMomentMs(std::int64_t nowMs, std::optional<QDate> examDate);

// The chance that a question never answered is answered right: the share of the candidate's first
// answers that were right, over every question in the states, smoothed by Laplace's rule of
// succession, (right + 1) / (answered + 2): one half before the first answer.
double firstAnswerRecall(const MemoryStates& states);

// Each question's chance to be answered right at a moment, in the order of the list: its predicted
// recall through the candidate's calibration curve, or the first-answer recall for a question never
// answered.
std::vector<double> recallsAt(const MemoryModel& model, std::span<const std::string_view> questions,
    const MemoryStates& states, std::int64_t atMs, const RecallCurve& curve = {});

} // namespace lunvexa
