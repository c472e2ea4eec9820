#pragma once

#include <span>
#include <string>
#include <vector>

namespace lunvexa {

// The questions of a paper of one kind: drawn at random, all different, from their pool.
struct PaperSection
{
    std::vector<double> recall; // each pool question's chance to be answered right on the exam day
    int count = 0; // questions drawn (at most the pool's)
    int points = 1; // points each right answer scores

    friend bool operator==(const PaperSection&, const PaperSection&) = default;
};

// What a paper is likely to score, in the exam's score: tenths of a point out of 100, the share of
// the paper's points scored, rounded as the exam rounds it.
struct ScoreForecast
{
    int expectedTenths = 0; // the expected score
    int lowTenths = 0; // 10th percentile of the score: the lowest score with at least 10% at or below it
    int highTenths = 0; // 90th percentile
    int passTenths = 0; // the probability of a score at or above the pass mark, in tenths of a percent

    friend bool operator==(const ScoreForecast&, const ScoreForecast&) = default;
};

// The forecast for a paper made of the sections, exactly: the number of pool questions the candidate
// knows follows from the recalls (each question on its own), and the paper's draw of count of
// them is hypergeometric given that number. Time grows with the pool's size to the power 1.5.
// A paper of no questions forecasts nothing: all zero.
ScoreForecast forecastScore(std::span<const PaperSection> sections, int passMark);

// "预计得分S分, 80%区间A-B分, 通过概率P%": the scores as the exam's score is shown, the probability
// in whole percent.
std::string forecastText(const ScoreForecast& forecast);

} // namespace lunvexa
