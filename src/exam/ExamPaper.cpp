/*
 * Builds the exam paper of a random draw and gives papers shuffled option orders. A random paper's
 * composition is derived from its questions, counted by type, with one point for every type.
 */
#include "ExamPaper.h"

#include "practice/Draw.h"
#include "practice/OptionOrder.h"

#include <utility>

namespace lunvexa {

ExamPaper randomPaper(std::vector<QuestionRow> questions)
{
    ExamPaper paper;
    paper.questions.reserve(questions.size());
    for (QuestionRow& row : questions)
        paper.questions.push_back({std::move(row)});
    paper.composition = randomPaperComposition(paper.questions);
    return paper;
}

PaperComposition randomPaperComposition(std::span<const ExamQuestion> questions)
{
    PaperComposition composition;
    composition.mode = PaperMode::random;
    // Cleared before counting, since the counts below are increments.
    composition.counts = {};
    composition.pointHalves.fill(PaperComposition::onePoint);
    for (const ExamQuestion& question : questions)
        ++composition.counts[typeIndex(questionTypeOf(question.row))];
    return composition;
}

void shuffleOptions(ExamPaper& paper, RandomSource& random)
{
    for (ExamQuestion& question : paper.questions)
        question.order = shuffledOptionOrder(optionPieces(question.row.options), random);
}

} // namespace lunvexa
