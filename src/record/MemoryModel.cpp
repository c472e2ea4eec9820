#include "MemoryModel.h"

#include "LocalDay.h"

#include <algorithm>
#include <cmath>

namespace lunvexa {

namespace {

constexpr double dayMs = 24.0 * 60 * 60 * 1000;
constexpr int again = 1; // FSRS's grades: 1 again, 2 hard, 3 good, 4 easy
constexpr int good = 3;
constexpr int easy = 4;
constexpr double minStability = 0.001; // days, FSRS-6's floor
constexpr double maxStability = 36500; // a century
constexpr double minDifficulty = 1;
constexpr double maxDifficulty = 10;

double boundedStability(double stability)
{
    return std::clamp(stability, minStability, maxStability);
}

double boundedDifficulty(double difficulty)
{
    return std::clamp(difficulty, minDifficulty, maxDifficulty);
}

} // namespace

// FSRS-6's default parameters w0 to w20, as the wiki lists them since June 2025.
const MemoryModel::Weights MemoryModel::defaultWeights = {0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,
    1.8722, 0.1666, 0.796, 1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

MemoryModel::MemoryModel(const Weights& weights)
    : m_w(weights)
    , m_decay(weights[20])
    , m_factor(std::pow(targetRecall, -1 / weights[20]) - 1)
{
}

MemoryState MemoryModel::reviewed(const MemoryState& state, bool right, std::int64_t atMs) const
{
    const int grade = right ? good : again;
    MemoryState next = state;
    if (!state.answered()) {
        next.stability = boundedStability(m_w[grade - 1]);
        next.difficulty = boundedDifficulty(initialDifficulty(grade));
        next.firstReviewMs = atMs;
        next.firstRight = right;
    } else {
        next.stability = boundedStability(nextStability(state, grade, atMs));
        next.difficulty = nextDifficulty(state.difficulty, grade);
    }
    next.lastReviewMs = atMs;
    ++next.reviews;
    return next;
}

double MemoryModel::recall(const MemoryState& state, std::int64_t atMs) const
{
    if (!state.answered())
        return 0;
    const double days = std::max<std::int64_t>(0, atMs - state.lastReviewMs) / dayMs;
    return std::pow(1 + m_factor * days / state.stability, -m_decay);
}

std::int64_t MemoryModel::dueMs(const MemoryState& state, double share) const
{
    const double days = state.stability / m_factor * (std::pow(share, -1 / m_decay) - 1);
    return state.lastReviewMs + std::llround(days * dayMs);
}

// D0(G) = w4 - e^(w5 (G - 1)) + 1, not yet bounded: the mean reversion aims at D0(easy) as it is.
double MemoryModel::initialDifficulty(int grade) const
{
    return m_w[4] - std::exp(m_w[5] * (grade - 1)) + 1;
}

// The change -w6 (G - 3), damped linearly as the difficulty nears 10, then reverted a little
// towards D0(easy).
double MemoryModel::nextDifficulty(double difficulty, int grade) const
{
    const double change = -m_w[6] * (grade - good);
    const double damped = difficulty + change * (10 - difficulty) / 9;
    return boundedDifficulty(m_w[7] * initialDifficulty(easy) + (1 - m_w[7]) * damped);
}

double MemoryModel::nextStability(const MemoryState& state, int grade, std::int64_t atMs) const
{
    const double stability = state.stability;
    const double difficulty = state.difficulty;
    if (localDay(atMs) == localDay(state.lastReviewMs)) {
        // Short-term: S' = S e^(w17 (G - 3 + w18)) S^-w19, never shrinking on a right answer.
        const double growth = std::exp(m_w[17] * (grade - good + m_w[18])) * std::pow(stability, -m_w[19]);
        return stability * (grade >= good ? std::max(growth, 1.0) : growth);
    }
    const double r = recall(state, atMs);
    if (grade == again) {
        // After a lapse: w11 D^-w12 ((S + 1)^w13 - 1) e^(w14 (1 - R)), never above the stability before.
        const double lapsed = m_w[11] * std::pow(difficulty, -m_w[12]) * (std::pow(stability + 1, m_w[13]) - 1)
            * std::exp(m_w[14] * (1 - r));
        return std::min(lapsed, stability);
    }
    // After a recall (good: neither the hard penalty w15 nor the easy bonus w16 applies):
    // S (e^w8 (11 - D) S^-w9 (e^(w10 (1 - R)) - 1) + 1).
    return stability
        * (std::exp(m_w[8]) * (11 - difficulty) * std::pow(stability, -m_w[9]) * (std::exp(m_w[10] * (1 - r)) - 1) + 1);
}

} // namespace lunvexa
