#pragma once

#include "bank/QuestionRow.h"

#include <vector>

namespace lunvexa {

class RecordDatabase;

// The record's copy of the wrong-answer list, row for row, for LearningRecord::write and read.
namespace RecordWrongAnswers {

void append(RecordDatabase& database, const std::vector<QuestionRow>& rows);
void clear(RecordDatabase& database);
// The list in its order.
std::vector<QuestionRow> list(RecordDatabase& database);

} // namespace RecordWrongAnswers

} // namespace lunvexa
