#pragma once

#include "bank/QuestionRow.h"

#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

class AnswerObserver;
struct AppState;
class ExamPage;
class RandomSource;

// The submit button's two captions: judging the ticked options, and moving on after a right answer.
namespace SubmitCaption {
inline constexpr std::string_view submit = "提交";
inline constexpr std::string_view next = "下一题";
} // namespace SubmitCaption

// One press of the submit button, chosen by its caption. "提交" judges the ticked options against
// the current answer by the rule of isAnswerRight, shows the answer and updates the score; after
// a right answer the caption turns into "下一题". "下一题" queues the next draw and returns to
// "提交", or asks for a new import when the draw pool is empty (but in the order "到期复习", which
// draws from the whole bank list). The observer is told of each judged answer once it is on
// screen, and keeps it (a wrong one in the wrong-answer list); the answer given is told in the
// order the question stores its options, whatever order the boxes show them in.
//
// Must not be called with the state's mutex held: the page blocks on the window.
void submitOrNext(ExamPage& page, AppState& state, AnswerObserver& observer);

// Puts the question on the exam page to be answered, as a draw shows it, with the answer area
// cleared, no option ticked and the submit button reading "提交".
void practiseQuestion(ExamPage& page, AppState& state, const QuestionRow& question, RandomSource& random);

// The captions of the ticked option boxes in box order.
std::vector<std::string> tickedOptionTexts(ExamPage& page);

// Ticked option texts joined by "|", in the order given: the form of a stored answer, and the
// answer given as the record keeps it.
std::string joinedAnswer(const std::vector<std::string>& tickedTexts);

// The ticked option texts in the order the options (the bank's cell) store them; a text ticked
// that is not among them keeps its place after them.
std::vector<std::string> inStoredOrder(std::vector<std::string> tickedTexts, std::string_view options);

// The answer as shown after the sign: whole below 80 bytes, otherwise each piece cut to at most
// 12 bytes at a character boundary and followed by "...|".
std::string answerDisplay(std::string_view answer);

// The score label: the number of judged answers, right and wrong, and the share of right ones in
// percent, rounded half up to 2 decimals (66.67, 0.63, 100, 12.5).
std::string scoreText(int rightCount, int wrongCount);

void clearAnswerLabel(ExamPage& page);
void untickOptions(ExamPage& page);

} // namespace lunvexa
