#pragma once

#include <cstdint>
#include <vector>

namespace lunvexa {

class Random;

// A question as the simulated candidates meet it.
struct SimulatedQuestion
{
    double difficulty = 0; // on the scale of the candidates' ability
    double guess = 0; // the chance to answer right without knowing: 1/2, 1/4 or 1/10 by kind
};

std::vector<SimulatedQuestion> simulatedBank(int size, Random& random);

// How fast a population of candidates forgets, in days of strength at the mean learning rate and
// difficulty.
struct SimulatedForgetting
{
    const char* name;
    double firstStrength; // after the first answer shown
    double knownBeforeStrength; // of a question known before practice began
};

// A candidate whose memory is not FSRS's: each question known or not, a known one forgotten
// exponentially, exp(-t / strength), strengths growing by a per-candidate learning rate with each
// recall, more after a longer pause, and falling back after a failure. A question not recalled is
// guessed. Some questions are known before practice begins, by the candidate's ability.
class SimulatedCandidate final
{
public:
    SimulatedCandidate(const std::vector<SimulatedQuestion>& bank, const SimulatedForgetting& forgetting,
        Random& random, std::int64_t startMs);

    // The true chance of a right answer at a moment, as the simulator alone knows it.
    double chanceRight(int question, std::int64_t atMs) const;
    // Answers a question at a moment, right or wrong by that chance, and learns from the answer
    // shown after it.
    bool answer(int question, std::int64_t atMs);

private:
    struct Memory
    {
        double strength = 0; // days; 0 for a question not known
        std::int64_t lastMs = 0;
    };

    double recall(const Memory& memory, std::int64_t atMs) const;

    const std::vector<SimulatedQuestion>& m_bank;
    Random& m_random;
    double m_learning; // how fast strengths grow, about 1
    double m_firstStrength;
    std::vector<Memory> m_memories;
};

} // namespace lunvexa
