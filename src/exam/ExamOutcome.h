#pragma once

#include "PaperComposition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lunvexa {

// The result of a handed-in exam.
struct ExamOutcome
{
    int scoreTenths = 0; // the score in tenths of a point, 0 to 1000
    std::string scoreText; // "66.7", "100"
    bool passed = false; // the score as shown reaches the pass mark
    std::string resultText; // "得分66.7分, 不合格"
    std::int64_t timeUsedMs = 0;
    int rightCount = 0;
    int wrongCount = 0; // every question not answered right, the unanswered ones included
    int unansweredCount = 0;
    std::vector<bool> right; // for each question, in the exam's order
    std::vector<int> pointHalves {}; // what each question is worth, in the exam's order
    std::int64_t earnedHalves = 0; // the points of the questions answered right
    std::int64_t fullMarkHalves = 0; // the points of all questions
    PaperComposition composition {}; // what the paper was made of

    friend bool operator==(const ExamOutcome&, const ExamOutcome&) = default;
};

} // namespace lunvexa
