/*
 * Draws exam questions from a bank list without copying rows that are not drawn. Every function
 * works on vectors of row indexes and shuffles them in place with takeAtRandom; only the rows
 * whose indexes land in front are turned into QuestionRow copies. A random paper shuffles all
 * indexes together, while a paper by type first groups the indexes by questionTypeOf and then
 * shuffles each group. drawPaper picks the route by the request's mode and shuffles options
 * afterwards. The rows are drawn before the options, so the same random sequence gives the same
 * paper.
 */
#include "ExamDraw.h"

#include "bank/RowStore.h"
#include "practice/QuestionType.h"
#include "practice/RandomSource.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <utility>

namespace lunvexa {

namespace {

using RowIndexes = std::vector<std::uint32_t>;

// A row's type comes from its options and answer alone.
QuestionType typeOfRow(const RowStore& bank, std::size_t row)
{
    const RowView view = bank.view(row);
    return questionTypeOf(view.options, view.answer);
}

// A partial Fisher-Yates shuffle: place i takes one of the indexes not placed yet, so the first
// count indexes are distinct ones chosen at random, in random order.
void takeAtRandom(RowIndexes& indexes, int count, RandomSource& random)
{
    // count must not exceed size, or the swaps index past the end; the callers clamp or bound it
    // first.
    const int size = static_cast<int>(indexes.size());
    for (int i = 0; i < count; ++i)
        std::swap(indexes[static_cast<size_t>(i)], indexes[static_cast<size_t>(random.between(i, size - 1))]);
}

} // namespace

std::vector<QuestionRow> drawExamQuestions(const RowStore& bank, int count, RandomSource& random)
{
    RowIndexes indexes(bank.size());
    // Indexes 0 to size - 1 of the bank list's rows.
    std::iota(indexes.begin(), indexes.end(), 0U);
    // Example: a count of 50 from 30 rows draws 30, and a count of -1 draws none.
    const int drawn = std::clamp(count, 0, static_cast<int>(indexes.size()));
    takeAtRandom(indexes, drawn, random);

    std::vector<QuestionRow> questions;
    questions.reserve(static_cast<size_t>(drawn));
    for (int i = 0; i < drawn; ++i)
        questions.push_back(bank.view(indexes[static_cast<size_t>(i)]).toRow());
    return questions;
}

TypeCounts countQuestionTypes(const RowStore& bank)
{
    TypeCounts counts {};
    for (std::size_t row = 0; row < bank.size(); ++row)
        ++counts[typeIndex(typeOfRow(bank, row))];
    return counts;
}

ExamPaper drawPaperByType(const RowStore& bank, const PaperComposition& wanted, RandomSource& random)
{
    // One index list for each type, indexed by typeIndex.
    std::array<RowIndexes, paperTypeOrder.size()> rowsOfType;
    for (std::size_t row = 0; row < bank.size(); ++row)
        rowsOfType[typeIndex(typeOfRow(bank, row))].push_back(static_cast<std::uint32_t>(row));

    TypeCounts held {};
    for (std::size_t type = 0; type < held.size(); ++type)
        held[type] = static_cast<int>(rowsOfType[type].size());
    ExamPaper paper;
    // The wanted counts are bounded by what each type holds, so every takeAtRandom below stays
    // within its list.
    paper.composition = wanted.bounded(held);
    // Set after bounding, so the paper is byType whatever mode the wanted composition carried.
    paper.composition.mode = PaperMode::byType;
    paper.questions.reserve(static_cast<size_t>(paper.composition.questionCount()));
    for (const QuestionType type : paperTypeOrder) {
        RowIndexes& rows = rowsOfType[typeIndex(type)];
        const int count = paper.composition.counts[typeIndex(type)];
        // Every question of one type gets that type's points from the bounded composition.
        const int points = paper.composition.pointHalves[typeIndex(type)];
        takeAtRandom(rows, count, random);
        for (int i = 0; i < count; ++i)
            paper.questions.push_back({bank.view(rows[static_cast<size_t>(i)]).toRow(), 0, false, points});
    }
    return paper;
}

ExamPaper drawPaper(const RowStore& bank, const ExamRequest& request, RandomSource& random)
{
    ExamPaper paper = request.composition.mode == PaperMode::byType
        ? drawPaperByType(bank, request.composition, random)
        : randomPaper(drawExamQuestions(bank, request.settings.questionCount, random));
    if (request.shuffledOptions)
        shuffleOptions(paper, random);
    return paper;
}

} // namespace lunvexa
