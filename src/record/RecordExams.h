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

// The exam's paper (opaque bytes of the exam code), kept once as the exam begins: it takes the
// place of what was kept under the id before, changes included. Stamped with the moment queued.
void savePaper(RecordDatabase& database, std::int64_t id, const std::string& paper);
// A change of the exam since its paper, after the changes kept before, stamped with the moment
// queued. A change of an exam not kept (removed meanwhile) is dropped.
void addChange(RecordDatabase& database, std::int64_t id, const std::string& change);
void removeInProgress(RecordDatabase& database, std::int64_t id);
// The ids of the exams in progress, the one saved last first.
std::vector<std::int64_t> inProgress(RecordDatabase& database);
std::optional<SavedExam> savedInProgress(RecordDatabase& database, std::int64_t id);

// Keeps the result, stamped with the moment it was queued, with the forecast made as it started.
void addResult(RecordDatabase& database, const ExamResult& result);
// Newest first.
std::vector<RecordedExamResult> results(RecordDatabase& database);

} // namespace RecordExams

} // namespace lunvexa
