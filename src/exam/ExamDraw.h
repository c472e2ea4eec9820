#pragma once

#include "bank/QuestionRow.h"

#include <span>
#include <vector>

namespace lunvexa {

class RandomSource;

// The questions of an exam: count distinct rows of the bank list, chosen at random and in random
// order. A bank list with fewer rows gives all of them, shuffled; an empty one or a count below 1
// gives none.
std::vector<QuestionRow> drawExamQuestions(std::span<const QuestionRow> bank, int count, RandomSource& random);

} // namespace lunvexa
