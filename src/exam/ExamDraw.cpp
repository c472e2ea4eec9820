#include "ExamDraw.h"

#include "bank/RowStore.h"
#include "practice/RandomSource.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace lunvexa {

std::vector<QuestionRow> drawExamQuestions(const RowStore& bank, int count, RandomSource& random)
{
    const int rowCount = static_cast<int>(bank.size());
    const int drawn = std::clamp(count, 0, rowCount);

    // A partial Fisher-Yates shuffle: place i takes one of the indexes not placed yet.
    std::vector<int> indexes(static_cast<size_t>(rowCount));
    std::iota(indexes.begin(), indexes.end(), 0);
    std::vector<QuestionRow> questions;
    questions.reserve(static_cast<size_t>(drawn));
    for (int i = 0; i < drawn; ++i) {
        std::swap(indexes[static_cast<size_t>(i)], indexes[static_cast<size_t>(random.between(i, rowCount - 1))]);
        questions.push_back(bank.view(static_cast<size_t>(indexes[static_cast<size_t>(i)])).toRow());
    }
    return questions;
}

} // namespace lunvexa
