#pragma once

#include "ExamSettings.h"
#include "PaperComposition.h"

namespace lunvexa {

// What the candidate asks of an exam on the page "模拟考试".
struct ExamRequest
{
    // The time limit and the pass mark; the question count is that of a paper drawn at random.
    ExamSettings settings;
    // Its mode says how the paper is drawn; its counts and points make a paper by type.
    PaperComposition composition;
    // Each question shows its options in an order of its own ("选项乱序").
    bool shuffledOptions = false;

    friend bool operator==(const ExamRequest&, const ExamRequest&) = default;
};

} // namespace lunvexa
