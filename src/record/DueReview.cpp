/*
 * Builds the "到期复习" order. Repeated question texts are dropped first. Each remaining question is
 * then sorted as due or unanswered by its state and the model's recall now. newQuestionsPerDay
 * sets how many unanswered questions follow the due ones, with answers given today counted against
 * that allowance.
 */
#include "DueReview.h"

#include "LocalDay.h"

#include <algorithm>
#include <unordered_set>

namespace lunvexa {

namespace {

int newQuestionsPerDay(const NewQuestionRule& rule, const QDate& today, int unansweredAtDayStart)
{
    if (!rule.examDate || *rule.examDate < today)
        return rule.perDay;
    // Example: exam in 10 days, so days = max(1, 10 - 6) = 4. 30 unanswered then give ceil(30 / 4)
    // = 8 a day, unless the setting is higher. From 6 days before the exam on, days is 1 and
    // everything is due today.
    const long long days = std::max<long long>(1, today.daysTo(*rule.examDate) - (NewQuestionRule::examMarginDays - 1));
    return std::max(rule.perDay, static_cast<int>((unansweredAtDayStart + days - 1) / days));
}

} // namespace

std::vector<int> distinctQuestions(std::span<const std::string_view> questions)
{
    std::vector<int> firsts;
    firsts.reserve(questions.size());
    std::unordered_set<std::string_view> seen(questions.size());
    for (size_t index = 0; index < questions.size(); ++index) {
        // insert reports false for a text already seen, so only each text's first index is kept.
        if (seen.insert(questions[index]).second)
            firsts.push_back(static_cast<int>(index));
    }
    return firsts;
}

DueReviewOrder dueReviewOrder(const MemoryModel& model, std::span<const std::string_view> questions,
    const MemoryStates& states, std::int64_t nowMs, const NewQuestionRule& rule)
{
    const QDate today = localDay(nowMs);
    const std::int64_t todayStartMs = localDayStartMs(today);
    std::vector<std::pair<double, int>> due; // recall, index
    std::vector<int> unanswered;
    int answeredToday = 0;
    for (const int index : distinctQuestions(questions)) {
        const auto found = states.find(questions[static_cast<size_t>(index)]);
        if (found == states.end() || !found->second.answered()) {
            unanswered.push_back(index);
            continue;
        }
        const MemoryState& state = found->second;
        // Questions first answered since local midnight use up today's allowance of new questions.
        if (state.firstReviewMs >= todayStartMs)
            ++answeredToday;
        const double recall = model.recall(state, nowMs);
        if (recall < MemoryModel::targetRecall)
            due.emplace_back(recall, index);
    }
    // Pairs sort by recall first and by index second, so equal recalls stay in bank order.
    std::sort(due.begin(), due.end());

    DueReviewOrder order;
    // Adding today's first answers back gives the count as it stood at midnight, so the allowance
    // stays the same through the day.
    order.newPerDay = newQuestionsPerDay(rule, today, static_cast<int>(unanswered.size()) + answeredToday);
    // Example: allowance 20 with 15 answered today leaves 5; with 25 answered today it is 0, not
    // negative.
    const size_t allowed = static_cast<size_t>(std::max(0, order.newPerDay - answeredToday));
    order.dueCount = static_cast<int>(due.size());
    order.questions.reserve(due.size() + std::min(allowed, unanswered.size()));
    for (const auto& [recall, index] : due)
        order.questions.push_back(index);
    order.questions.insert(
        order.questions.end(), unanswered.begin(), unanswered.begin() + std::min(allowed, unanswered.size()));
    return order;
}

} // namespace lunvexa
