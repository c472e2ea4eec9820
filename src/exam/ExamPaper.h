#pragma once

#include "ExamQuestion.h"
#include "PaperComposition.h"

#include "bank/QuestionRow.h"

#include <span>
#include <vector>

namespace lunvexa {

class RandomSource;

// The questions of an exam before any is answered, and what the paper is made of.
struct ExamPaper
{
    PaperComposition composition; // its mode, what it holds of each type, the points of each type
    std::vector<ExamQuestion> questions;

    friend bool operator==(const ExamPaper&, const ExamPaper&) = default;
};

// A paper of questions drawn at random from the whole bank list, in the order given, each worth
// one point, the options as stored.
ExamPaper randomPaper(std::vector<QuestionRow> questions);

// The composition of such a paper: its mode, its questions counted by type, one point for each type.
PaperComposition randomPaperComposition(std::span<const ExamQuestion> questions);

// Gives each question of the paper an option order of its own, drawn by shuffledOptionOrder.
void shuffleOptions(ExamPaper& paper, RandomSource& random);

} // namespace lunvexa
