#pragma once

#include "bank/QuestionRow.h"

#include <vector>

namespace lunvexa {

class RandomSource;
class RowStore;

// The questions of an exam: count distinct rows of the bank list, chosen at random and in random
// order. A bank list with fewer rows gives all of them, shuffled; an empty one or a count below 1
// gives none. Only the rows drawn are copied.
std::vector<QuestionRow> drawExamQuestions(const RowStore& bank, int count, RandomSource& random);

} // namespace lunvexa
