#pragma once

#include "RecordEntries.h"

#include <vector>

namespace lunvexa {

class RecordDatabase;

// The judged answers, for LearningRecord::write and read.
namespace RecordAnswers {

// Keeps the answer, stamped with the moment it was queued, and its mark on the question's memory
// (RecordMemory::review).
void add(RecordDatabase& database, const AnswerEntry& answer);

// Every question answered at least once, in the order first answered, for WeakFirstRanking.
std::vector<QuestionStanding> standings(RecordDatabase& database);

} // namespace RecordAnswers

} // namespace lunvexa
