#include "Draw.h"

#include "DueReviewPicker.h"
#include "Judge.h"
#include "OptionOrder.h"
#include "RandomSource.h"
#include "TextNumber.h"
#include "WeakFirstPicker.h"

#include "bank/QuestionTable.h"
#include "common/AppState.h"
#include "common/ExamPage.h"
#include "common/NumberText.h"
#include "common/TextPrimitives.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lunvexa {

namespace {

// The number box sits over the six spaces, so label and box read as one line.
constexpr std::string_view progressHead = "第      题, 共";

struct Pick
{
    std::optional<int> number; // none when there was nothing to draw
    std::string progress;
    bool reviewsDone = false; // the order "到期复习" has nothing left for today
};

std::string progressWithTotal(int rowCount)
{
    return std::string(progressHead) + integerText(rowCount) + "题";
}

std::string progressWithStock(int rowCount, int poolSize)
{
    const int stock = std::max(poolSize - 1, 0);
    return progressWithTotal(rowCount) + ", 库存" + integerText(stock) + "题";
}

Pick pickFromPool(AppState& state, RandomSource& random, int rowCount)
{
    int poolSize = 0;
    std::optional<int> number;
    {
        std::lock_guard lock(state.mutex);
        poolSize = static_cast<int>(state.drawPool.size());
        state.poolSizeAtDraw = poolSize;
        if (poolSize > 0) {
            const auto element = state.drawPool.begin() + (random.between(1, poolSize) - 1);
            number = integerValue(*element);
            state.drawPool.erase(element);
        }
    }
    return {number, progressWithStock(rowCount, poolSize)};
}

// The pool is changed only by the imports and draws, which run one after the other on the
// drawing thread: the picker is asked without the state's lock held, and its index still
// names the same element afterwards.
Pick pickWeakestFromPool(
    AppState& state, const QuestionTable& bank, RandomSource& random, WeakFirstPicker& picker, int rowCount)
{
    std::vector<int> numbers;
    {
        std::lock_guard lock(state.mutex);
        numbers.reserve(state.drawPool.size());
        for (const std::string& element : state.drawPool)
            numbers.push_back(integerValue(element));
        state.poolSizeAtDraw = static_cast<int>(numbers.size());
    }
    const auto poolSize = static_cast<int>(numbers.size());
    int chosen = -1;
    if (poolSize > 0) {
        const RowStore rows = bank.snapshot(); // views, no copy of the texts
        std::vector<std::string_view> questions;
        questions.reserve(numbers.size());
        for (const int number : numbers) {
            const bool hasRow = number >= 1 && static_cast<size_t>(number) <= rows.size();
            questions.push_back(hasRow ? rows.view(static_cast<size_t>(number - 1)).question : std::string_view());
        }
        chosen = picker.pickWeakest(questions, random);
    }
    if (chosen < 0 || chosen >= poolSize)
        return {std::nullopt, progressWithStock(rowCount, poolSize)};
    {
        std::lock_guard lock(state.mutex);
        state.drawPool.erase(state.drawPool.begin() + chosen);
    }
    return {numbers[static_cast<size_t>(chosen)], progressWithStock(rowCount, poolSize)};
}

// The progress of the order "到期复习" counts, as the stock does, the questions left besides the one
// drawn: those due and the new ones today still allows.
Pick pickDueReview(const QuestionTable& bank, DueReviewPicker& picker, int rowCount)
{
    const RowStore rows = bank.snapshot(); // views, no copy of the texts
    std::vector<std::string_view> questions;
    questions.reserve(rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        questions.push_back(rows.view(row).question);
    const DueReviewPicker::Pick due = picker.pickDue(questions);
    const bool found = due.index >= 0 && static_cast<size_t>(due.index) < rows.size();
    const std::string progress
        = progressWithTotal(rowCount) + ", 待复习" + integerText(found ? std::max(due.left, 0) : 0) + "题";
    if (!found)
        return {std::nullopt, progress, true};
    return {due.index + 1, progress};
}

int nextInSequence(ExamPage& page, int rowCount)
{
    // In 64 bits, so the largest typed number plus one wraps to 1 instead of overflowing.
    const long long number = static_cast<long long>(integerValue(page.numberBoxText())) + 1;
    return number > rowCount ? 1 : static_cast<int>(number);
}

QuestionRow rowAt(const QuestionTable& bank, std::optional<int> number)
{
    if (!number || *number < 1)
        return {};
    return bank.row(*number - 1);
}

} // namespace

void drawNextQuestion(ExamPage& page, const QuestionTable& bank, AppState& state, RandomSource& random,
    WeakFirstPicker& weakFirst, DueReviewPicker& dueReview)
{
    const int rowCount = bank.rowCount();
    Pick pick;
    if (const std::optional<DrawOrder> order = page.drawOrder()) {
        switch (*order) {
        case DrawOrder::noRepeat:
            pick = pickFromPool(state, random, rowCount);
            break;
        case DrawOrder::random:
            pick = {random.between(1, rowCount), progressWithTotal(rowCount)};
            break;
        case DrawOrder::sequential:
            pick = {nextInSequence(page, rowCount), progressWithTotal(rowCount)};
            break;
        case DrawOrder::weakFirst:
            pick = pickWeakestFromPool(state, bank, random, weakFirst, rowCount);
            break;
        case DrawOrder::dueReview:
            pick = pickDueReview(bank, dueReview, rowCount);
            break;
        }
    }

    page.setProgressText(pick.progress);
    page.setNumberBoxText(pick.number ? integerText(*pick.number) : std::string());
    showQuestion(page, state, rowAt(bank, pick.number), random);
    if (pick.reviewsDone) {
        // As an empty pool says so; "下一题" looks again, for questions that have fallen due since.
        page.setAnswerLabel("今日复习已完成", AnswerColour::emptyPool);
        page.setSubmitCaption(std::string(SubmitCaption::next));
    }
}

void showQuestion(ExamPage& page, AppState& state, const QuestionRow& row, RandomSource& random)
{
    for (int tag = 1; tag <= optionBoxCount; ++tag) {
        page.setOptionVisible(tag, false);
        page.setOptionCaption(tag, {});
    }
    {
        std::lock_guard lock(state.mutex);
        state.currentNumber = row.number;
        state.currentQuestion = row.question;
        state.currentOptions = row.options;
        state.currentAnswer = row.answer;
    }
    page.setQuestionText(row.question);

    std::vector<std::string_view> pieces = optionPieces(row.options);
    if (page.shufflesOptions())
        pieces = inOptionOrder(pieces, shuffledOptionOrder(pieces, random));
    for (int tag = 1; tag <= static_cast<int>(pieces.size()); ++tag) {
        page.setOptionVisible(tag, true);
        page.setOptionCaption(tag, std::string(pieces[static_cast<size_t>(tag - 1)]));
    }
}

std::vector<std::string_view> optionPieces(std::string_view options)
{
    std::vector<std::string_view> pieces = splitTextViews(options, optionSeparator);
    if (pieces.size() > static_cast<size_t>(optionBoxCount))
        pieces.resize(optionBoxCount);
    return pieces;
}

} // namespace lunvexa
