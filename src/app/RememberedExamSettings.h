#pragma once

#include "exam/ExamSettings.h"

namespace lunvexa {

class LearningRecord;

// The mock exam's settings as the learning record keeps them from run to run, each on its own.
namespace RememberedExamSettings {

enum class Setting { questionCount, minutes, passMark };

// The settings last chosen; the default of each one never kept, or kept as no number. Waits
// for the record, so it must not be called on the window's thread.
ExamSettings read(LearningRecord& record);
// Queues the value chosen now.
void keep(LearningRecord& record, Setting setting, int value);

} // namespace RememberedExamSettings

} // namespace lunvexa
