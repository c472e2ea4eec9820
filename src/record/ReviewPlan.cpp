/*
 * Builds a review plan's figures and 14-day chart from the due-review order and each question's
 * memory state, and formats the plan's summary line.
 */
#include "ReviewPlan.h"

#include "LocalDay.h"

#include "common/NumberText.h"

#include <algorithm>

namespace lunvexa {

ReviewPlan reviewPlan(const MemoryModel& model, std::span<const std::string_view> questions, const MemoryStates& states,
    std::int64_t nowMs, const NewQuestionRule& rule)
{
    const QDate today = localDay(nowMs);
    const DueReviewOrder order = dueReviewOrder(model, questions, states, nowMs, rule);
    ReviewPlan plan;
    if (rule.examDate && *rule.examDate >= today)
        plan.daysToExam = static_cast<int>(today.daysTo(*rule.examDate));
    plan.dueNow = order.dueCount;
    plan.newToday = order.newCount();
    plan.newPerDay = order.newPerDay;
    std::array<std::int64_t, ReviewPlan::chartDays> dayEndsMs; // the start of the day after each day of the chart
    for (int day = 0; day < ReviewPlan::chartDays; ++day)
        dayEndsMs[static_cast<size_t>(day)] = localDayStartMs(today.addDays(day + 1));
    for (const int index : distinctQuestions(questions)) {
        const auto found = states.find(questions[static_cast<size_t>(index)]);
        // Questions never answered have no due moment and stay off the chart.
        if (found == states.end() || !found->second.answered())
            continue;
        // upper_bound finds the first day whose end lies after the due moment. Anything due before
        // tomorrow, overdue included, lands on day 0, and a moment exactly at the start of
        // tomorrow lands on day 1. A moment past the last end gives 14, which the chart drops.
        const auto day
            = std::upper_bound(dayEndsMs.begin(), dayEndsMs.end(), model.dueMs(found->second)) - dayEndsMs.begin();
        if (day < ReviewPlan::chartDays)
            ++plan.duePerDay[static_cast<size_t>(day)];
    }
    return plan;
}

std::string reviewPlanText(const ReviewPlan& plan)
{
    const std::string today = "今天待复习" + integerText(plan.dueNow) + "题, 新题" + integerText(plan.newToday) + "题";
    return plan.daysToExam ? "距考试" + integerText(*plan.daysToExam) + "天, " + today : today;
}

} // namespace lunvexa
