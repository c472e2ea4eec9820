#pragma once

#include "ExamSettings.h"
#include "PaperComposition.h"
#include "ScoreForecast.h"

#include "record/CandidateMemory.h"
#include "record/RecordEntries.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lunvexa {

class LearningRecord;
class RowStore;

// The score forecast of the paper the mock exam would draw from the bank list.

// The sections of that paper, each pool question with its chance (the recalls: one per row of the
// bank list, in its order). Drawn at random: one section of every row, as many as the settings'
// question count, a point each. By type: a section for each type the paper holds, of the rows of that
// type, with the composition's count and points brought within their bounds as the draw brings them
// (drawPaperByType); points count in half points, which leaves the score's share as it is.
std::vector<PaperSection> paperSections(const RowStore& bank, std::span<const double> recalls,
    const PaperComposition& composition, const ExamSettings& settings);

// The forecast of that paper at a moment: each row's chance by the candidate's memory then (recallsAt,
// through the calibration's curve), the pass mark of the settings.
ScoreForecast forecastPaper(const RowStore& bank, const CandidateMemory& memory, const PaperComposition& composition,
    const ExamSettings& settings, std::int64_t atMs);

// The forecast at the moment of the read by the record's clock: what an exam starting now is likely
// to score. It waits for the record, so it must not be called on the window's thread.
ScoreForecast forecastNow(
    LearningRecord& record, const RowStore& bank, const PaperComposition& composition, const ExamSettings& settings);

// The forecast as the record keeps it with the exam's result.
ExamForecast examForecast(const ScoreForecast& forecast);

} // namespace lunvexa
