/*
 * Gives each paper mode its caption, sums the per-type counts, and brings a composition within
 * bounds. `bounded` works on a copy, so the mode is kept and only counts and half-point values
 * change.
 */
#include "PaperComposition.h"

#include <algorithm>
#include <numeric>

namespace lunvexa {

std::string_view paperModeCaption(PaperMode mode)
{
    return mode == PaperMode::byType ? "按题型抽题" : "随机抽题";
}

long long PaperComposition::questionCount() const
{
    // Starting from 0LL makes the sum a long long, so the three int counts cannot overflow int
    // when added.
    return std::accumulate(counts.begin(), counts.end(), 0LL);
}

PaperComposition PaperComposition::bounded(const TypeCounts& held) const
{
    PaperComposition composition = *this;
    for (std::size_t type = 0; type < counts.size(); ++type) {
        // Each count is clamped to the range 0 to the number held. For example, asking 40 with 25
        // held gives 25, and -3 gives 0. Half-points are clamped to 1–200.
        composition.counts[type] = std::clamp(counts[type], minCount, std::max(held[type], minCount));
        composition.pointHalves[type] = std::clamp(pointHalves[type], minPointHalves, maxPointHalves);
    }
    return composition;
}

} // namespace lunvexa
