/*
 * Reads one row's times-wrong count, giving nothing for rows past the stored counts.
 */
#include "QuestionBook.h"

namespace lunvexa {

std::optional<long long> QuestionBook::timesWrongAt(size_t row) const
{
    if (row >= timesWrong.size())
        return std::nullopt;
    return timesWrong[row];
}

} // namespace lunvexa
