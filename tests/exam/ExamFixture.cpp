/*
 * Helpers shared by the exam tests: a clock the test moves by hand, rows for five-option
 * questions, a box-by-box tick pattern, and a printed composition for QTest failure messages.
 */
#include "ExamFixture.h"

#include "common/NumberText.h"
#include "exam/MockExam.h"
#include "exam/PaperComposition.h"

#include <QTest>

using namespace lunvexa;

lunvexa::ExamClock FakeClock::clock() const
{
    // The lambda captures this, so each read sees the current now and the FakeClock must outlive
    // it.
    return [this] { return now; };
}

QuestionRow fiveOptionQuestion(int number, std::string answer)
{
    const std::string n = integerText(number);
    return {n, "问题" + n, fiveOptions, std::move(answer)};
}

std::string tickPattern(const lunvexa::MockExam& exam, int index)
{
    std::string pattern;
    for (int box = 1; box <= 5; ++box)
        pattern += exam.isTicked(index, box) ? '1' : '0';
    return pattern;
}

char* lunvexa::toString(const PaperComposition& composition)
{
    std::string text = composition.mode == PaperMode::byType ? "{byType, counts" : "{random, counts";
    for (const int count : composition.counts)
        text += ' ' + integerText(count);
    text += ", halves";
    for (const int points : composition.pointHalves)
        text += ' ' + integerText(points);
    // QTest takes the qstrdup copy and frees it with delete[].
    return qstrdup((text + '}').c_str());
}
