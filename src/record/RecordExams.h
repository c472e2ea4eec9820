#pragma once

#include "RecordEntries.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lunvexa {

class RecordDatabase;

// The mock exams: those in progress, each under an id of its own (ExamInProgress keeps them),
// and the results of those handed in; for LearningRecord::write and read.
namespace RecordExams {

// The exam's state from now on (opaque bytes of the exam code), stamped with the moment queued.
void saveInProgress(RecordDatabase& database, std::int64_t id, const std::string& snapshot);
void removeInProgress(RecordDatabase& database, std::int64_t id);
// The ids of the exams in progress, the one saved last first.
std::vector<std::int64_t> inProgress(RecordDatabase& database);
std::optional<std::string> snapshotInProgress(RecordDatabase& database, std::int64_t id);

// Keeps the result, stamped with the moment it was queued, with the forecast made as it started.
void addResult(RecordDatabase& database, const ExamResult& result);
// Newest first.
std::vector<RecordedExamResult> results(RecordDatabase& database);

} // namespace RecordExams

} // namespace lunvexa
