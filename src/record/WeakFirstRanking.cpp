/*
 * Ranks questions by their current run of right answers, starting from the record's standings and
 * updating as answers are judged, and draws one of the weakest candidates.
 */
#include "WeakFirstRanking.h"

#include <algorithm>

namespace lunvexa {

WeakFirstRanking::WeakFirstRanking(const std::vector<QuestionStanding>& standings)
{
    m_streaks.reserve(standings.size());
    for (const QuestionStanding& standing : standings)
        m_streaks.insert_or_assign(standing.question, standing.rightStreak);
}

int WeakFirstRanking::rank(std::string_view question) const
{
    const auto found = m_streaks.find(question);
    return found == m_streaks.end() ? 0 : std::min(found->second, knownRank);
}

void WeakFirstRanking::noteAnswer(std::string_view question, bool correct)
{
    auto found = m_streaks.find(question);
    if (found == m_streaks.end())
        found = m_streaks.emplace(std::string(question), 0).first;
    // A streak stops at knownRank, and a wrong answer starts it over from 0.
    found->second = correct ? std::min(found->second + 1, knownRank) : 0;
}

int WeakFirstRanking::pick(std::span<const std::string_view> candidates, const RandomBetween& random) const
{
    std::vector<int> ranks;
    ranks.reserve(candidates.size());
    int lowest = knownRank;
    int tied = 0;
    for (const std::string_view question : candidates) {
        const int candidateRank = rank(question);
        ranks.push_back(candidateRank);
        if (candidateRank < lowest) {
            lowest = candidateRank;
            tied = 0;
        }
        if (candidateRank == lowest)
            ++tied;
    }
    // Every rank is at most knownRank, so every candidate ties at some rank; there are no ties
    // only for an empty list.
    if (tied == 0)
        return -1;
    // For example, ranks 2, 0, 3, 0 give lowest 0 with two ties, and a draw of 2 returns index 3.
    int chosen = std::clamp(random(1, tied), 1, tied);
    for (size_t index = 0; index < ranks.size(); ++index) {
        if (ranks[index] == lowest && --chosen == 0)
            return static_cast<int>(index);
    }
    return -1;
}

} // namespace lunvexa
