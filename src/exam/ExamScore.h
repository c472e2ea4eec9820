#pragma once

#include <cstdint>
#include <string>

namespace lunvexa {

// The score of an exam: the points earned as a share of full marks, in points out of 100, kept in
// tenths of a point, rounded half up (2 of 3 gives 667, 1 of 16 gives 63, 4 of 7 gives 571). Both
// are counted in one unit, questions or half points: with one point a question, both give the same
// score. Full marks of 0 score 0.
int examScoreTenths(std::int64_t earned, std::int64_t fullMarks);

// The score as shown: one decimal, a trailing ".0" dropped ("66.7", "6.3", "100").
std::string examScoreText(int scoreTenths);

// Whether the score as shown reaches the pass mark (points out of 100); a score at the mark passes.
bool examPassed(int scoreTenths, int passMark);

// "得分S分, 合格" or "得分S分, 不合格".
std::string examResultText(int scoreTenths, int passMark);

} // namespace lunvexa
