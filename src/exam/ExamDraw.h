#pragma once

#include "ExamPaper.h"
#include "ExamRequest.h"
#include "PaperComposition.h"

#include "bank/QuestionRow.h"

#include <vector>

namespace lunvexa {

class RandomSource;
class RowStore;

// The questions of an exam: count distinct rows of the bank list, chosen at random and in random
// order. A bank list with fewer rows gives all of them, shuffled; an empty one or a count below 1
// gives none. Only the rows drawn are copied.
std::vector<QuestionRow> drawExamQuestions(const RowStore& bank, int count, RandomSource& random);

// How many questions of each type the bank list holds (see questionTypeOf).
TypeCounts countQuestionTypes(const RowStore& bank);

// A paper by type: of each type as many distinct rows as the composition asks, at most as many as
// the bank list holds of it, chosen at random. The true/false questions come first, then the
// single and then the multiple choice ones, each group in random order; each question is worth its
// type's points, brought within their bounds. The paper's composition holds the counts drawn.
ExamPaper drawPaperByType(const RowStore& bank, const PaperComposition& wanted, RandomSource& random);

// The paper the request asks for: by type (drawPaperByType) or at random from the whole bank list
// (drawExamQuestions, randomPaper), each question showing its options in an order of its own when
// the request shuffles them (shuffleOptions).
ExamPaper drawPaper(const RowStore& bank, const ExamRequest& request, RandomSource& random);

} // namespace lunvexa
