#pragma once

#include "bank/QuestionRow.h"

#include <string>

namespace lunvexa {

class QuestionTable;
class StatusReporter;

// Lists in the results every bank row whose question followed directly by its options holds
// the search text, in bank order: exact bytes, found only at a character start. An empty
// search text finds every row with a question or options. The search text is taken once and
// the bank is read as one consistent state (a snapshot); the hits reach the results in one step,
// as views that share the bank's storage, so listing them copies no text.
void searchBank(
    const std::string& searchText, const QuestionTable& bank, QuestionTable& results, StatusReporter& status);

// The text a clicked hit puts into the search box: the question, its correct answer and its options.
std::string searchHitText(const QuestionRow& hit);

} // namespace lunvexa
