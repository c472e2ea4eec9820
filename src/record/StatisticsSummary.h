#pragma once

#include "RecordStatistics.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lunvexa {

// What the record holds about one question, as the statistics read it.
struct QuestionTally
{
    std::string question;
    std::int64_t latestAnswerId = 0; // larger is later
    long long answers = 0;
    long long rightAnswers = 0;
    long long recentAnswers = 0;
    long long recentRightAnswers = 0;
    bool lastRight = false;
};

// Each bank's statistics from the tallies, in the order of the banks.
std::vector<CategoryStatistics> summariseCategories(
    std::span<const BankQuestions> banks, std::span<const QuestionTally> tallies);

// The tallies of the questions answered wrong most often, at most limit of them, in the order
// the page shows them (RecordStatistics::mostWrong).
std::vector<const QuestionTally*> mostWrongTallies(std::span<const QuestionTally> tallies, size_t limit);

} // namespace lunvexa
