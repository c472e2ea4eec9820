#pragma once

#include "practice/QuestionType.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace lunvexa {

// How a paper is made: drawn at random from the whole bank list, or by type.
enum class PaperMode { random, byType };

// "随机抽题" or "按题型抽题": the items of the drop-down "组卷方式".
std::string_view paperModeCaption(PaperMode mode);

// A number for each question type, in the order of QuestionType, which is the paper's order:
// true/false, single choice, multiple choice.
using TypeCounts = std::array<int, 3>;

inline constexpr std::array<QuestionType, 3> paperTypeOrder {
    QuestionType::trueFalse, QuestionType::single, QuestionType::multiple};

constexpr std::size_t typeIndex(QuestionType type)
{
    return static_cast<std::size_t>(type);
}

// What a paper is made of. Points are kept in half points, so that sums of points in 0.5 steps
// stay exact. As settings, the counts are what the candidate asks of each type; as a paper's own,
// what it holds.
struct PaperComposition
{
    static constexpr int minCount = 0;
    static constexpr int onePoint = 2;
    static constexpr int minPointHalves = 1; // 0.5 points
    static constexpr int maxPointHalves = 200; // 100 points

    PaperMode mode = PaperMode::random;
    TypeCounts counts {40, 40, 10};
    TypeCounts pointHalves {onePoint, onePoint, 2 * onePoint};

    // The counts of all types together, summed beyond the range of int.
    long long questionCount() const;
    // This composition within its bounds: each count from 0 to what the bank list holds of that
    // type, each type's points from 0.5 to 100.
    PaperComposition bounded(const TypeCounts& held) const;

    friend bool operator==(const PaperComposition&, const PaperComposition&) = default;
};

} // namespace lunvexa
