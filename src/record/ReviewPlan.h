#pragma once

#include "DueReview.h"

#include <array>
#include <optional>
#include <string>

namespace lunvexa {

// The plan the page "学习记录" shows for the bank list at a moment.
struct ReviewPlan
{
    static constexpr int chartDays = 14;

    std::optional<int> daysToExam; // local days from today to the exam date; none without one or for one passed
    int dueNow = 0; // questions due for review now, as the order "到期复习" takes them
    int newToday = 0; // questions never answered the order still takes today
    int newPerDay = 0; // today's allowance of new questions, raised for the exam date
    // The questions falling due on today and each of the next 13 days (by their due moment, local
    // days); today's include those due already.
    std::array<int, chartDays> duePerDay {};

    friend bool operator==(const ReviewPlan&, const ReviewPlan&) = default;
};

ReviewPlan reviewPlan(const MemoryModel& model, std::span<const std::string_view> questions, const MemoryStates& states,
    std::int64_t nowMs, const NewQuestionRule& rule);

// "距考试N天, 今天待复习X题, 新题Y题"; without an exam date "今天待复习X题, 新题Y题".
std::string reviewPlanText(const ReviewPlan& plan);

} // namespace lunvexa
