#include "ScoreForecast.h"

#include "ExamScore.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cmath>

namespace lunvexa {

namespace {

// Probabilities below this are dropped from a distribution's ends; what is lost stays far below
// anything the forecast shows.
constexpr double negligible = 1e-16;
// A cumulative probability this close to a percentile's share counts as reaching it.
constexpr double tolerance = 1e-9;

// A distribution over the integers first, first + 1, ...
struct Distribution
{
    int first = 0;
    std::vector<double> chances;
};

double chanceOf(double recall)
{
    return std::isnan(recall) ? 0.0 : std::clamp(recall, 0.0, 1.0);
}

// How many questions of the pool the candidate knows, each on its own chance: one question after
// the other, the ends below `negligible` cut away as they form.
Distribution knownInPool(std::span<const double> recall)
{
    // chances[known + 1], in two buffers that take turns, so the loop over them vectorises; outside
    // [low, high] a buffer holds leftovers, the two entries next to it are zeroed before use.
    std::vector<double> chances(recall.size() + 2, 0.0);
    std::vector<double> next(recall.size() + 2, 0.0);
    chances[1] = 1;
    size_t low = 1;
    size_t high = 1;
    for (const double each : recall) {
        const double p = chanceOf(each);
        ++high;
        chances[low - 1] = 0;
        chances[high] = 0;
        const double* from = chances.data();
        double* to = next.data();
        for (size_t known = low; known <= high; ++known)
            to[known] = from[known] * (1 - p) + from[known - 1] * p;
        chances.swap(next);
        while (low < high && chances[low] < negligible)
            ++low;
        while (high > low && chances[high] < negligible)
            --high;
    }
    return {static_cast<int>(low) - 1,
        std::vector<double>(chances.begin() + static_cast<long>(low), chances.begin() + static_cast<long>(high) + 1)};
}

// Adds weight times the chances of `right` known questions among `count` drawn from a pool of
// `pool` with `known` known (hypergeometric), by the ratio of neighbouring terms from the most
// likely one, then scaled to sum to the weight.
void addDrawn(std::vector<double>& right, double weight, int pool, int known, int count)
{
    const int lowest = std::max(0, count - (pool - known));
    const int highest = std::min(count, known);
    const int mode = std::clamp(static_cast<int>((count + 1.0) * (known + 1.0) / (pool + 2.0)), lowest, highest);
    std::vector<double> terms(static_cast<size_t>(highest - lowest + 1), 0.0);
    terms[static_cast<size_t>(mode - lowest)] = 1;
    double sum = 1;
    for (int k = mode; k < highest; ++k) {
        const double next = terms[static_cast<size_t>(k - lowest)] * (known - k) * (count - k)
            / ((k + 1.0) * (pool - known - count + k + 1.0));
        terms[static_cast<size_t>(k + 1 - lowest)] = next;
        sum += next;
    }
    for (int k = mode; k > lowest; --k) {
        const double previous = terms[static_cast<size_t>(k - lowest)] * k * (pool - known - count + k)
            / ((known - k + 1.0) * (count - k + 1.0));
        terms[static_cast<size_t>(k - 1 - lowest)] = previous;
        sum += previous;
    }
    for (int k = lowest; k <= highest; ++k)
        right[static_cast<size_t>(k)] += weight * terms[static_cast<size_t>(k - lowest)] / sum;
}

// The chances of 0 to count right answers among the section's questions on the paper.
std::vector<double> rightOnPaper(const PaperSection& section, int count)
{
    const int pool = static_cast<int>(section.recall.size());
    const Distribution known = knownInPool(section.recall);
    std::vector<double> right(static_cast<size_t>(count) + 1, 0.0);
    for (size_t index = 0; index < known.chances.size(); ++index)
        addDrawn(right, known.chances[index], pool, known.first + static_cast<int>(index), count);
    return right;
}

int roundedTenths(double share)
{
    return static_cast<int>(std::floor(share * 1000 + 0.5));
}

} // namespace

ScoreForecast forecastScore(std::span<const PaperSection> sections, int passMark)
{
    std::vector<double> scored {1.0}; // chances of each number of points
    for (const PaperSection& section : sections) {
        const int count = std::min(section.count, static_cast<int>(section.recall.size()));
        if (count < 1 || section.points < 1)
            continue;
        const std::vector<double> right = rightOnPaper(section, count);
        std::vector<double> sum(scored.size() + static_cast<size_t>(count * section.points), 0.0);
        for (size_t before = 0; before < scored.size(); ++before) {
            for (size_t k = 0; k < right.size(); ++k)
                sum[before + k * static_cast<size_t>(section.points)] += scored[before] * right[k];
        }
        scored = std::move(sum);
    }
    const long long total = static_cast<long long>(scored.size()) - 1;
    if (total < 1)
        return {};

    ScoreForecast forecast;
    double expected = 0;
    double below = 0; // chance of fewer points than the current
    double pass = 0;
    bool lowFound = false;
    bool highFound = false;
    for (long long points = 0; points <= total; ++points) {
        const double chance = scored[static_cast<size_t>(points)];
        const int tenths = static_cast<int>(shareInTenths(points, total));
        expected += chance * static_cast<double>(points);
        below += chance;
        if (!lowFound && below >= 0.1 - tolerance) {
            forecast.lowTenths = tenths;
            lowFound = true;
        }
        if (!highFound && below >= 0.9 - tolerance) {
            forecast.highTenths = tenths;
            highFound = true;
        }
        if (examPassed(tenths, passMark))
            pass += chance;
    }
    forecast.expectedTenths = roundedTenths(expected / static_cast<double>(total));
    forecast.passTenths = roundedTenths(std::min(pass, 1.0));
    return forecast;
}

std::string forecastText(const ScoreForecast& forecast)
{
    return "预计得分" + examScoreText(forecast.expectedTenths) + "分, 80%区间" + examScoreText(forecast.lowTenths) + "-"
        + examScoreText(forecast.highTenths) + "分, 通过概率" + integerText((forecast.passTenths + 5) / 10) + "%";
}

} // namespace lunvexa
