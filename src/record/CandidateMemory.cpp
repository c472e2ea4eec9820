/*
 * Applies one judged answer to a question's memory state, creating an empty state for a question
 * first seen.
 */
#include "CandidateMemory.h"

#include <string>

namespace lunvexa {

void noteReview(
    const MemoryModel& model, MemoryState& state, RecallCalibration& calibration, bool right, std::int64_t atMs)
{
    // The recall is read before reviewed() replaces the state, so the calibration weighs the
    // prediction made without this answer.
    if (state.answered())
        calibration.note(model.recall(state, atMs), right);
    state = model.reviewed(state, right, atMs);
}

void CandidateMemory::noteAnswer(const MemoryModel& model, std::string_view question, bool right, std::int64_t atMs)
{
    auto found = states.find(question);
    if (found == states.end())
        found = states.emplace(std::string(question), MemoryState()).first;
    noteReview(model, found->second, calibration, right, atMs);
}

} // namespace lunvexa
