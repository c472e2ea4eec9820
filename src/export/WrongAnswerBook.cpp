/*
 * Collapses the wrong-answer list to one entry per distinct question text, counting its rows, then
 * raises each count to the record's where that is higher, and selects each question's first row
 * into the book.
 */
#include "WrongAnswerBook.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace lunvexa {

QuestionBook wrongAnswerBook(QString title, QDate date, const RowStore& list, const TimesWrongCount& recordedTimesWrong)
{
    std::vector<size_t> firstRows;
    std::vector<std::string> questions;
    std::vector<long long> timesWrong; // the rows listed, until the record's count is there
    // Views into the list's storage, which the list keeps.
    std::unordered_map<std::string_view, size_t> entryOf;
    for (size_t row = 0; row < list.size(); ++row) {
        const std::string_view question = list.view(row).question;
        // Example: questions Q1, Q2, Q1 give entries Q1 (row 0, count 2) and Q2 (row 1, count 1).
        const auto [entry, added] = entryOf.try_emplace(question, firstRows.size());
        if (added) {
            firstRows.push_back(row);
            questions.emplace_back(question);
            timesWrong.push_back(0);
        }
        ++timesWrong[entry->second];
    }
    const std::vector<long long> recorded = recordedTimesWrong(questions);
    // A shorter or empty record leaves the remaining counts at the list's own.
    for (size_t entry = 0; entry < recorded.size() && entry < timesWrong.size(); ++entry)
        timesWrong[entry] = std::max(timesWrong[entry], recorded[entry]);
    return {std::move(title), date, list.select(firstRows), std::move(timesWrong)};
}

} // namespace lunvexa
