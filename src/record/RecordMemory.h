#pragma once

#include "CandidateMemory.h"

#include <string>

namespace lunvexa {

class RecordDatabase;

// The candidate's memory as the record keeps it: each question's state and the calibration's counts,
// for LearningRecord::read; RecordAnswers::add updates them with each answer, in its transaction.
namespace RecordMemory {

// The answer's mark on its question's memory (noteReview) at the moment the operation was queued.
// A question the record does not hold is left alone.
void review(RecordDatabase& database, const std::string& question, bool right);

// Every question answered, with its state, and the calibration.
CandidateMemory read(RecordDatabase& database);

// The states and the calibration made anew from every answer kept, each question's in the order
// given: the step of the schema that brought them fills them so from the answers of earlier versions.
void rebuild(RecordDatabase& database);

} // namespace RecordMemory

} // namespace lunvexa
