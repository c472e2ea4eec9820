#pragma once

#include "DueReview.h"
#include "MemoryModel.h"
#include "RecallCalibration.h"

#include <cstdint>
#include <string_view>

namespace lunvexa {

// An answer's mark on the candidate's memory: for a question answered before, the calibration counts
// the recall the model predicted for this moment, right or wrong; then the question's state takes
// the review. The record keeps every answer so, and the order "到期复习" this run's answers.
void noteReview(
    const MemoryModel& model, MemoryState& state, RecallCalibration& calibration, bool right, std::int64_t atMs);

// What the record knows of the candidate's memory: each question's state, by its question text, and
// how the model's predictions have borne out.
struct CandidateMemory
{
    MemoryStates states;
    RecallCalibration calibration;

    // An answer to the question, judged at the moment.
    void noteAnswer(const MemoryModel& model, std::string_view question, bool right, std::int64_t atMs);
};

} // namespace lunvexa
