#pragma once

#include <array>
#include <cstdint>

namespace lunvexa {

// What the record keeps of a question's memory, by its question text. A question never answered
// has no reviews; its other fields mean nothing.
struct MemoryState
{
    double stability = 0; // days from the last review until the predicted recall falls to 90%
    double difficulty = 0; // 1 (easiest) to 10
    std::int64_t lastReviewMs = 0; // the last judged answer, milliseconds since the epoch, UTC
    std::int64_t firstReviewMs = 0; // the first judged answer
    int reviews = 0; // judged answers, in practice and in mock exams
    bool firstRight = false; // whether the first answer was right

    bool answered() const { return reviews > 0; }

    friend bool operator==(const MemoryState&, const MemoryState&) = default;
};

// How a question is remembered: the memory model FSRS-6 (Free Spaced Repetition Scheduler,
// version 6), from the formulas and default parameters its authors publish ("The Algorithm" in
// the FSRS wiki, open-spaced-repetition/fsrs4anki). A wrong answer is graded "again", a right
// one "good". Time counts in days, to the millisecond.
//
// A review on the local calendar day of the one before takes FSRS-6's short-term formula; any
// later review takes the long-term formulas with the recall predicted at that moment.
class MemoryModel final
{
public:
    static constexpr int weightCount = 21;
    using Weights = std::array<double, weightCount>;
    static const Weights defaultWeights;
    // The recall the reviews aim at: a question is due once its predicted recall falls below it.
    static constexpr double targetRecall = 0.9;

    explicit MemoryModel(const Weights& weights = defaultWeights);

    // The state after an answer judged at a moment.
    MemoryState reviewed(const MemoryState& state, bool right, std::int64_t atMs) const;
    // The predicted probability of recall at a moment: 1 at the last review, 0.9 once the
    // stability has passed, falling towards 0. 0 for a question never answered.
    double recall(const MemoryState& state, std::int64_t atMs) const;
    // The moment the predicted recall falls to a share (0 < share < 1) of certainty.
    std::int64_t dueMs(const MemoryState& state, double share = targetRecall) const;

private:
    double initialDifficulty(int grade) const;
    double nextDifficulty(double difficulty, int grade) const;
    double nextStability(const MemoryState& state, int grade, std::int64_t atMs) const;

    Weights m_w;
    double m_decay;
    double m_factor; // makes the recall 0.9 when the stability has passed
};

} // namespace lunvexa
