#pragma once

#include "bank/QuestionRow.h"

#include <string_view>
#include <vector>

namespace lunvexa {

struct AppState;
class DueReviewPicker;
class ExamPage;
class QuestionTable;
class RandomSource;
class WeakFirstPicker;

// Picks the next question from the bank list in the order selected on the page and shows it:
// the number in the number box, the question, one option per option box, and the progress text.
// The drawn row's four texts become the current question of the state, which judging reads.
// Rows are addressed by position (number - 1); a number without a row shows an empty question.
//
// A no-repeat draw takes its number out of the state's draw pool, at random; a weak-first draw
// takes the number of the question the picker chooses among the pool's. With an empty pool
// nothing is drawn: the number box and the question are emptied, no option is shown, the
// current texts become empty and the stock reads 0.
//
// A due-review draw takes the question the picker chooses among the whole bank list's, the pool
// aside, so a question stays in the order until an answer makes it no longer due; its progress
// counts the questions left besides it ("第      题, 共N题, 待复习X题"). When the picker has none,
// nothing is drawn, as with an empty pool, and the answer label says "今日复习已完成" on the empty
// pool's yellow, with the submit button reading "下一题".
//
// Must not be called with the state's mutex held: the page and the table block on the window.
void drawNextQuestion(ExamPage& page, const QuestionTable& bank, AppState& state, RandomSource& random,
    WeakFirstPicker& weakFirst, DueReviewPicker& dueReview);

// Shows the row as a draw does: the question, one option per option box (the other boxes hidden
// and emptied), and the row's four texts as the state's current question. While the page shuffles
// options, the boxes show them in an order drawn now (shuffledOptionOrder); otherwise as stored.
void showQuestion(ExamPage& page, AppState& state, const QuestionRow& row, RandomSource& random);

// What separates the options in a row's options text.
inline constexpr std::string_view optionSeparator = "     ";

// The option texts of a row's options as the option boxes show them: the pieces between five
// spaces, at most one per box (a sixth option and beyond has no box to go to).
std::vector<std::string_view> optionPieces(std::string_view options);

} // namespace lunvexa
