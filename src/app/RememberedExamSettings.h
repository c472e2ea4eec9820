#pragma once

#include "exam/ExamRequest.h"

namespace lunvexa {

class LearningRecord;

// The mock exam's settings as the learning record keeps them from run to run, each on its own,
// and the practice page's "选项乱序".
namespace RememberedExamSettings {

enum class Setting {
    questionCount,
    minutes,
    passMark,
    paperMode, // the index of the mode in PaperMode
    trueFalseCount,
    singleCount,
    multipleCount,
    trueFalsePoints, // in half points
    singlePoints,
    multiplePoints,
    shuffledOptions, // 1 when the exam's options are shuffled
    shuffledPracticeOptions, // 1 when the practice page's options are shuffled
};

// The count and the points setting of each question type, in the order of QuestionType.
inline constexpr Setting typeCounts[] = {Setting::trueFalseCount, Setting::singleCount, Setting::multipleCount};
inline constexpr Setting typePoints[] = {Setting::trueFalsePoints, Setting::singlePoints, Setting::multiplePoints};

// The settings last chosen; the default of each one never kept, or kept as no number. Waits
// for the record, so it must not be called on the window's thread.
ExamRequest read(LearningRecord& record);
bool readShuffledPracticeOptions(LearningRecord& record);
// Queues the value chosen now.
void keep(LearningRecord& record, Setting setting, int value);

} // namespace RememberedExamSettings

} // namespace lunvexa
