#pragma once

#include "RecordEntries.h"
#include "TextKeyedMap.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

// The order "薄弱优先": how well each question is known, from the record's standings and the
// answers of this run. A question is known by its question text's bytes, so an answer counts
// for that question in every bank that holds it.
//
// Ranks: 0 never answered or answered wrong last time; 1 and 2 answered right once or twice in
// a row most recently; 3 answered right three or more times in a row (drawn last).
//
// Not thread-safe: the draw and the judging use it one after the other.
class WeakFirstRanking final
{
public:
    static constexpr int knownRank = 3;
    // An integer from lo to hi inclusive (RandomSource::between fits).
    using RandomBetween = std::function<int(int lo, int hi)>;

    WeakFirstRanking() = default;
    explicit WeakFirstRanking(const std::vector<QuestionStanding>& standings);

    int rank(std::string_view question) const;
    // An answer judged in this run.
    void noteAnswer(std::string_view question, bool correct);
    // The index of a candidate of the lowest rank, chosen at random among those of that rank
    // with one draw of the random source; -1 for no candidates. Linear in the candidates.
    int pick(std::span<const std::string_view> candidates, const RandomBetween& random) const;

private:
    // Right answers since the last wrong one, by question text.
    TextKeyedMap<int> m_streaks;
};

} // namespace lunvexa
