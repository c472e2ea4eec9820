/*
 * Turns per-question tallies into per-bank summaries and picks the tallies answered wrong most
 * often. Banks are matched to tallies by question text, so a question held by several banks counts
 * in each of them.
 */
#include "StatisticsSummary.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace lunvexa {

std::vector<CategoryStatistics> summariseCategories(
    std::span<const BankQuestions> banks, std::span<const QuestionTally> tallies)
{
    std::unordered_map<std::string_view, const QuestionTally*> byQuestion;
    byQuestion.reserve(tallies.size());
    for (const QuestionTally& tally : tallies)
        byQuestion.emplace(tally.question, &tally);

    std::vector<CategoryStatistics> summaries;
    for (const BankQuestions& bank : banks) {
        // A question listed twice in a bank counts once, both in bankQuestions and in the sums.
        const std::unordered_set<std::string_view> distinct(bank.questions.begin(), bank.questions.end());
        CategoryStatistics summary;
        summary.caption = bank.caption;
        summary.bankQuestions = static_cast<int>(distinct.size());
        for (const std::string_view question : distinct) {
            const auto found = byQuestion.find(question);
            if (found == byQuestion.end())
                continue;
            const QuestionTally& tally = *found->second;
            ++summary.answeredQuestions;
            summary.answers += tally.answers;
            summary.rightAnswers += tally.rightAnswers;
            summary.recentAnswers += tally.recentAnswers;
            summary.recentRightAnswers += tally.recentRightAnswers;
            if (!tally.lastRight)
                ++summary.lastWrongQuestions;
        }
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

std::vector<const QuestionTally*> mostWrongTallies(std::span<const QuestionTally> tallies, size_t limit)
{
    std::vector<const QuestionTally*> wrong;
    for (const QuestionTally& tally : tallies) {
        if (tally.rightAnswers < tally.answers)
            wrong.push_back(&tally);
    }
    // Answer ids are unique, so the order is total and the same on every run.
    const auto before = [](const QuestionTally* a, const QuestionTally* b) {
        const long long wrongA = a->answers - a->rightAnswers;
        const long long wrongB = b->answers - b->rightAnswers;
        // More wrong answers come first, then fewer answers, meaning a higher share wrong; for
        // example, 3 wrong of 4 comes before 3 wrong of 5. Last comes the later latest answer.
        if (wrongA != wrongB)
            return wrongA > wrongB;
        if (a->answers != b->answers)
            return a->answers < b->answers;
        return a->latestAnswerId > b->latestAnswerId;
    };
    const size_t kept = std::min(limit, wrong.size());
    // Only the first kept entries are sorted and the rest are dropped; a limit of 0 gives an empty
    // list.
    std::partial_sort(wrong.begin(), wrong.begin() + static_cast<std::ptrdiff_t>(kept), wrong.end(), before);
    wrong.resize(kept);
    return wrong;
}

} // namespace lunvexa
