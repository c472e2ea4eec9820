#pragma once

#include "RecordEntries.h"

#include "bank/QuestionRow.h"

#include <string>
#include <vector>

namespace lunvexa {

class RecordDatabase;

// The record's copy of the wrong-answer list, row for row, for LearningRecord::write and read.
namespace RecordWrongAnswers {

void append(RecordDatabase& database, const std::vector<QuestionRow>& rows);
void clear(RecordDatabase& database);
// Takes every row of the question out of the list.
void removeQuestion(RecordDatabase& database, const std::string& question);
// The list in its order.
std::vector<QuestionRow> list(RecordDatabase& database);
// How each question of the list stands by the record's answers, in the order the list first
// holds it: its right answers since its last wrong one, 0 for a question never answered.
std::vector<QuestionStanding> standings(RecordDatabase& database);
// The times each question was answered wrong, in the order given.
std::vector<long long> timesWrong(RecordDatabase& database, const std::vector<std::string>& questions);

} // namespace RecordWrongAnswers

} // namespace lunvexa
