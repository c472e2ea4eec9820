/*
 * Turns earned and full points into a score in tenths, and derives its text, the pass verdict and
 * the result sentence from those same tenths.
 */
#include "ExamScore.h"

#include "common/NumberText.h"

namespace lunvexa {

int examScoreTenths(std::int64_t earned, std::int64_t fullMarks)
{
    if (fullMarks < 1)
        return 0;
    return static_cast<int>(shareInTenths(earned, fullMarks));
}

std::string examScoreText(int scoreTenths)
{
    return decimalText(scoreTenths / 10.0);
}

bool examPassed(int scoreTenths, int passMark)
{
    // The pass mark is compared in tenths: a mark of 80 needs 800, so 799 (shown as 79.9) fails.
    return scoreTenths >= passMark * 10;
}

std::string examResultText(int scoreTenths, int passMark)
{
    return "得分" + examScoreText(scoreTenths) + (examPassed(scoreTenths, passMark) ? "分, 合格" : "分, 不合格");
}

} // namespace lunvexa
