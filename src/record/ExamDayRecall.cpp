/*
 * Supplies the score forecast with its moment, the smoothed first-answer success rate, and each
 * question's chance at that moment. Answered questions use the model's recall passed through the
 * calibration curve, and the others use the rate.
 */
#include "ExamDayRecall.h"

#include <QDateTime>

#include <algorithm>

namespace lunvexa {

std::int64_t forecastMomentMs(std::int64_t nowMs, std::optional<QDate> examDate)
{
    // The later of now and 9:00 on the exam date, so a past exam moment is replaced by now.
    return examDate ? std::max<std::int64_t>(nowMs, QDateTime(*examDate, QTime(9, 0)).toMSecsSinceEpoch()) : nowMs;
}

double firstAnswerRecall(const MemoryStates& states)
{
    long long answered = 0;
    long long right = 0;
    for (const auto& [question, state] : states) {
        if (state.answered()) {
            ++answered;
            right += state.firstRight ? 1 : 0;
        }
    }
    // Example: 3 right out of 4 answered gives 4 / 6 ≈ 0.67.
    return static_cast<double>(right + 1) / static_cast<double>(answered + 2);
}

std::vector<double> recallsAt(const MemoryModel& model, std::span<const std::string_view> questions,
    const MemoryStates& states, std::int64_t atMs, const RecallCurve& curve)
{
    // Computed once and shared by every question never answered.
    const double unanswered = firstAnswerRecall(states);
    std::vector<double> recalls;
    recalls.reserve(questions.size());
    for (const std::string_view question : questions) {
        const auto found = states.find(question);
        const bool answered = found != states.end() && found->second.answered();
        recalls.push_back(answered ? curve(model.recall(found->second, atMs)) : unanswered);
    }
    return recalls;
}

} // namespace lunvexa
