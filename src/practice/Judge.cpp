/*
 * Drives the exam page's submit button and builds the texts it shows. judge reads the ticked
 * boxes, compares them with the state's current question, updates the shared counts, then the
 * page, then tells the observer; moveOn checks the draw pool before queueing a draw. The state's
 * mutex is held only while its fields are read or counted, never around page calls, which block on
 * the window. The remaining helpers build the joined answer, its shortened display and the score
 * line.
 */
#include "Judge.h"

#include "AnswerJudging.h"
#include "AnswerObserver.h"
#include "Draw.h"

#include "common/AppState.h"
#include "common/ExamPage.h"
#include "common/NumberText.h"
#include "common/TextPrimitives.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace lunvexa {

namespace {

constexpr std::size_t shortenFrom = 80;
constexpr std::size_t pieceBytes = 12;

// The share of right answers in percent, rounded half up to 2 decimals: 66.67, 0.63, 100, 12.5.
std::string accuracyText(int rightCount, int wrongCount)
{
    const double percent = static_cast<double>(rightCount) / (static_cast<double>(rightCount) + wrongCount) * 100;
    // The small addend keeps a value such as 0.625 from falling just below the half.
    const double hundredths = percent * 100 + 1e-12;
    // For 2 right and 1 wrong: percent is 66.666…, hundredths 6666.67, whole 6666; the remainder
    // is at least 0.5, so 6667 gives 66.67.
    const double whole = std::floor(hundredths);
    return decimalText((hundredths - whole >= 0.5 ? whole + 1 : whole) / 100);
}

void judge(ExamPage& page, AppState& state, AnswerObserver& observer)
{
    // The ticked captions are read before the lock is taken, since page calls block on the window.
    const std::vector<std::string> ticked = tickedOptionTexts(page);
    const std::vector<std::string_view> tickedViews(ticked.begin(), ticked.end());
    // A single ticked box with an empty caption joins to "|", which becomes "" once the last
    // character is dropped, so it counts as nothing ticked: nothing is counted and the observer is
    // not told.
    if (joinedAnswer(ticked).empty()) {
        page.setAnswerLabel("请选择答案", AnswerColour::wrong);
        return;
    }

    QuestionRow current;
    int rightCount = 0;
    int wrongCount = 0;
    bool right = false;
    {
        std::lock_guard lock(state.mutex);
        // One copy of the current question, taken under the lock, serves the judgement, the label
        // and the observer alike.
        current = {state.currentNumber, state.currentQuestion, state.currentOptions, state.currentAnswer};
        right = isAnswerRight(tickedViews, current.answer);
        if (right)
            ++state.rightCount;
        else
            ++state.wrongCount;
        // The counts are copied inside the lock so the score shown matches this judgement.
        rightCount = state.rightCount;
        wrongCount = state.wrongCount;
    }

    if (right) {
        page.setAnswerLabel("√:" + answerDisplay(current.answer), AnswerColour::right);
        page.setScoreText(scoreText(rightCount, wrongCount));
        page.setSubmitCaption(std::string(SubmitCaption::next));
    } else {
        // The question stays on screen to be answered again; each further miss is recorded again.
        page.setAnswerLabel("×:" + answerDisplay(current.answer), AnswerColour::wrong);
        page.setScoreText(scoreText(rightCount, wrongCount));
        untickOptions(page);
    }
    // Ticks are reported in stored option order, so the record is the same whether or not the
    // boxes were shuffled.
    observer.answerJudged(current, joinedAnswer(inStoredOrder(ticked, current.options)), right);
}

void moveOn(ExamPage& page, AppState& state)
{
    bool poolEmpty = true;
    {
        std::lock_guard lock(state.mutex);
        // The pool is read under the lock; the page is asked for the draw order only after the
        // lock is released.
        poolEmpty = state.drawPool.empty();
    }
    // The order "到期复习" draws from the whole bank list; its draw says when nothing is left.
    if (poolEmpty && page.drawOrder() != DrawOrder::dueReview) {
        page.setAnswerLabel("题目库存为0, 重新导入题库", AnswerColour::emptyPool);
        return;
    }
    page.startDraw();
    clearAnswerLabel(page);
    untickOptions(page);
    page.setSubmitCaption(std::string(SubmitCaption::submit));
}

} // namespace

void submitOrNext(ExamPage& page, AppState& state, AnswerObserver& observer)
{
    // A caption that is neither one does nothing.
    const std::string caption = page.submitCaption();
    if (caption == SubmitCaption::submit)
        judge(page, state, observer);
    else if (caption == SubmitCaption::next)
        moveOn(page, state);
}

void practiseQuestion(ExamPage& page, AppState& state, const QuestionRow& question, RandomSource& random)
{
    showQuestion(page, state, question, random);
    clearAnswerLabel(page);
    untickOptions(page);
    page.setSubmitCaption(std::string(SubmitCaption::submit));
}

std::vector<std::string> tickedOptionTexts(ExamPage& page)
{
    std::vector<std::string> ticked;
    for (int tag = 1; tag <= optionBoxCount; ++tag) {
        if (page.isOptionTicked(tag))
            ticked.push_back(page.optionCaption(tag));
    }
    return ticked;
}

std::string joinedAnswer(const std::vector<std::string>& tickedTexts)
{
    std::string joined;
    for (const std::string& text : tickedTexts)
        joined += text + "|";
    // Drops the trailing "|": {"A","B"} gives "A|B|" and then "A|B".
    return dropLastChars(joined, 1);
}

std::vector<std::string> inStoredOrder(std::vector<std::string> tickedTexts, std::string_view options)
{
    std::vector<std::string> ordered;
    ordered.reserve(tickedTexts.size());
    // Options "A     B     C" with ticks {"C","X","A"} give {"A","C"}, and then "X" is appended
    // after them.
    for (const std::string_view option : optionPieces(options)) {
        // Each ticked text once, so an option that stands twice is not given twice.
        const auto ticked = std::find(tickedTexts.begin(), tickedTexts.end(), option);
        if (ticked == tickedTexts.end())
            continue;
        ordered.push_back(std::move(*ticked));
        // Erasing the match means an option stored twice can claim only one ticked text.
        tickedTexts.erase(ticked);
    }
    ordered.insert(
        ordered.end(), std::make_move_iterator(tickedTexts.begin()), std::make_move_iterator(tickedTexts.end()));
    return ordered;
}

std::string answerDisplay(std::string_view answer)
{
    if (answer.size() < shortenFrom)
        return std::string(answer);
    // Every piece, the last included, ends in "...|".
    std::string shortened;
    for (const std::string_view piece : splitTextViews(answer, "|")) {
        shortened += leadingChars(piece, pieceBytes);
        shortened += "...|";
    }
    return shortened;
}

std::string scoreText(int rightCount, int wrongCount)
{
    // The total is summed in 64 bits so that two large counts cannot overflow an int.
    const long long total = static_cast<long long>(rightCount) + wrongCount;
    return "总计 " + integerText(total) + " 题, 正确 " + integerText(rightCount) + " 题, 错误 "
        + integerText(wrongCount) + " 题, 正确率" + accuracyText(rightCount, wrongCount) + "%";
}

void clearAnswerLabel(ExamPage& page)
{
    page.setAnswerLabel({}, AnswerColour::cleared);
}

void untickOptions(ExamPage& page)
{
    for (int tag = 1; tag <= optionBoxCount; ++tag)
        page.setOptionTicked(tag, false);
}

} // namespace lunvexa
