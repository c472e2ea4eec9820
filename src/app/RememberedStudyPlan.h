#pragma once

#include "record/DueReview.h"

#include <QDate>

#include <optional>

namespace lunvexa {

class LearningRecord;

// The choices of the page "学习记录" for the order "到期复习", as the learning record keeps them from
// run to run: the exam date and the new questions a day ("每日新题").
namespace RememberedStudyPlan {

// The choices last made: no exam date and the default number of new questions when none was kept (or
// kept as no date or number), a number brought within its bounds. Waits for the record, so it must
// not be called on the window's thread.
NewQuestionRule read(LearningRecord& record);
// Queue the choice made now.
void keepExamDate(LearningRecord& record, std::optional<QDate> date);
void keepNewPerDay(LearningRecord& record, int perDay);

} // namespace RememberedStudyPlan

} // namespace lunvexa
