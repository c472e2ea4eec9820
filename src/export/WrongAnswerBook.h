#pragma once

#include "QuestionBook.h"

#include <functional>
#include <string>
#include <vector>

namespace lunvexa {

// The times each question was answered wrong as the learning record counts them, one for each
// question given, in that order; empty when they could not be counted.
using TimesWrongCount = std::function<std::vector<long long>(const std::vector<std::string>& questions)>;

// The book of the wrong-answer list (a snapshot of its table): the list holds a row for each wrong
// answer, the book each question once, where the list first holds it, with the times it was
// answered wrong. Those are the record's count, and at least the question's rows in the list, so
// that a record that lost answers, or could not be read, still counts what the list shows.
QuestionBook wrongAnswerBook(
    QString title, QDate date, const RowStore& list, const TimesWrongCount& recordedTimesWrong);

} // namespace lunvexa
