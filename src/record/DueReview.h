#pragma once

#include "MemoryModel.h"
#include "TextKeyedMap.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lunvexa {

using MemoryStates = TextKeyedMap<MemoryState>;

// How many questions never answered a day brings: the setting "每日新题", raised with an exam date
// so that every question of the bank list is answered by the day a week before the exam. The
// questions still unanswered at the start of today are spread evenly over today and the days up
// to that day, all of them today when that day has come or passed:
//   new per day = max(setting, ceil(unanswered at the start of today / max(1, days to the exam - 6))).
// An exam date before today counts as none.
struct NewQuestionRule
{
    static constexpr int defaultPerDay = 20;
    static constexpr int minPerDay = 0; // reviews only
    static constexpr int maxPerDay = 1000;
    static constexpr int examMarginDays = 7;

    int perDay = defaultPerDay;
    std::optional<QDate> examDate;
};

// The order "到期复习" at a moment, over the bank list's questions (a question standing twice in the
// list counts at its first place):
// - first the due questions, those whose predicted recall has fallen below 90%, the lowest recall
//   first (the most overdue: the furthest below what the reviews aim at), equals in bank order;
// - then questions never answered, in bank order, as many as today's allowance of new questions
//   still permits: the allowance less the questions of the list first answered today (local day).
// An empty order means nothing is left to review today.
struct DueReviewOrder
{
    std::vector<int> questions; // indexes into the bank list
    int dueCount = 0; // the first dueCount of them are due
    int newPerDay = 0; // today's allowance of new questions

    int newCount() const { return static_cast<int>(questions.size()) - dueCount; }
};

DueReviewOrder dueReviewOrder(const MemoryModel& model, std::span<const std::string_view> questions,
    const MemoryStates& states, std::int64_t nowMs, const NewQuestionRule& rule);

// The index of each question's first place in the list, in bank order.
std::vector<int> distinctQuestions(std::span<const std::string_view> questions);

} // namespace lunvexa
