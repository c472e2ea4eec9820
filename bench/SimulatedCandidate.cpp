/*
 * Simulates candidates whose memory is not the scheduler's: each question either known, with a
 * strength in days, or not known, and recalled with exp(-elapsed days / strength). The constructor
 * draws a learning rate and an ability and marks some questions known from the start; answer draws
 * recall, falls back to a guess, then strengthens or weakens the memory, and chanceRight gives the
 * same chance without drawing. Each candidate keeps references to the bank and the random source
 * passed in, which must outlive it.
 */
#include "SimulatedCandidate.h"

#include "BenchSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lunvexa {

namespace {

constexpr double dayMs = 24.0 * 60 * 60 * 1000;

double normal(Random& random)
{
    // A Box–Muller standard normal draw; using 1 minus the draw keeps the logarithm's argument
    // above zero when unit returns values in [0, 1).
    const double u = 1 - random.unit();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * random.unit());
}

double logistic(double x)
{
    return 1 / (1 + std::exp(-x));
}

} // namespace

std::vector<SimulatedQuestion> simulatedBank(int size, Random& random)
{
    // Each question's difficulty is a standard normal draw, and its guessing chance is one of the
    // three kinds, each equally likely.
    static constexpr double guesses[] = {0.5, 0.25, 0.1}; // true/false, single, multiple choice
    std::vector<SimulatedQuestion> bank;
    for (int index = 0; index < size; ++index)
        bank.push_back({normal(random), guesses[random.between(0, 2)]});
    return bank;
}

SimulatedCandidate::SimulatedCandidate(const std::vector<SimulatedQuestion>& bank,
    const SimulatedForgetting& forgetting, Random& random, std::int64_t startMs)
    : m_bank(bank)
    , m_random(random)
    , m_learning(std::exp(0.35 * normal(random)))
    , m_firstStrength(forgetting.firstStrength * m_learning)
    , m_memories(bank.size())
{
    const double ability = normal(random) - 1;
    for (size_t index = 0; index < bank.size(); ++index) {
        // A question starts known with a chance that falls as its difficulty rises past the
        // ability: ability 0 and difficulty 1 give 1 / (1 + e) ≈ 0.27.
        if (random.unit() < logistic(ability - bank[index].difficulty))
            m_memories[index] = {forgetting.knownBeforeStrength * m_learning, startMs};
    }
}

double SimulatedCandidate::recall(const Memory& memory, std::int64_t atMs) const
{
    // An unknown question is never recalled, so its chance of a right answer is its guessing
    // chance alone.
    if (memory.strength <= 0)
        return 0;
    // An earlier moment is clamped to no time elapsed; a strength of 5 days after 5 days gives
    // exp(-1) ≈ 0.37.
    return std::exp(-std::max<double>(0, static_cast<double>(atMs - memory.lastMs)) / dayMs / memory.strength);
}

double SimulatedCandidate::chanceRight(int question, std::int64_t atMs) const
{
    const double guess = m_bank[static_cast<size_t>(question)].guess;
    return guess + (1 - guess) * recall(m_memories[static_cast<size_t>(question)], atMs);
}

bool SimulatedCandidate::answer(int question, std::int64_t atMs)
{
    const SimulatedQuestion& asked = m_bank[static_cast<size_t>(question)];
    Memory& memory = m_memories[static_cast<size_t>(question)];
    const double chance = recall(memory, atMs);
    const bool recalled = m_random.unit() < chance;
    // The guess is drawn only when recall fails.
    const bool right = recalled || m_random.unit() < asked.guess;
    const double fresh = m_firstStrength * std::exp(-0.4 * asked.difficulty);
    if (recalled) // the harder the recall, the more it strengthens
        memory.strength *= 1.2 + 3 * m_learning * std::exp(-0.3 * asked.difficulty) * (1 - chance);
    else // learnt again from the answer shown, part of the old strength kept
        memory.strength = std::max(fresh, 0.3 * memory.strength);
    memory.lastMs = atMs;
    return right;
}

} // namespace lunvexa
