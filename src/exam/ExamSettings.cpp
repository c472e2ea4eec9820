/*
 * Clamps the chosen settings to their bounds and converts the time limit to milliseconds.
 */
#include "ExamSettings.h"

#include <algorithm>

namespace lunvexa {

ExamSettings ExamSettings::bounded(int rowCount) const
{
    ExamSettings settings;
    // The upper bound never falls below the minimum, so a bank list with 0 rows still clamps to 1;
    // std::clamp needs a range whose low end is not above its high end.
    settings.questionCount = std::clamp(questionCount, minQuestionCount, std::max(rowCount, minQuestionCount));
    settings.minutes = std::clamp(minutes, minMinutes, maxMinutes);
    settings.passMark = std::clamp(passMark, minPassMark, maxPassMark);
    return settings;
}

std::int64_t ExamSettings::limitMs() const
{
    return minutes * 60'000LL;
}

} // namespace lunvexa
