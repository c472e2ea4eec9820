#pragma once

// The recognition of questions in a document's text (pasted, or read from a file), a pure
// function: no window, no bank, no file. It reads, in any mix:
// - numbered questions ("1." "1、" "1．" "1)" "1）" "(1)" "（1）" "第1题" "【1】") with options marked
//   "A." "A、" "A．" "A:" "A：" "A)" "A）" "(A)" "（A）" "【A】" (A to H, upper, lower or full-width),
//   several to a line or one to a line; a line without a marker continues the stem or the option
//   before it. Headings ("一、单项选择题", "单选题", "三、判断题") declare the type of the questions
//   below them; a heading of no known type ("四、简答题") clears it.
// - answers on an answer line ("答案：AB", "正确答案：A", "参考答案：A、B、D", "【答案】C", "答案为B"),
//   in the stem's brackets ("（C）", which then reads "（ ）"), or in an answer key after the
//   questions ("1.A 2.B", "1-5 ABCDA"); "解析：" ends a question, and its lines are not read.
// - true/false questions: no options and an answer of 对/错, 正确/错误, √/×, ✓/✗, 是/否 or T/F, on
//   the answer line or in brackets at the stem's end (removed from the stem).
// - tables: from a header row on (cells separated by TAB, or "," with CSV quoting), the columns
//   "题干"/"题目", "题型", "选项A".."选项H" or "A".."H", "答案"/"正确答案"; a later header row maps
//   the columns anew. A text whose every line is "question,options,answer" reads as a bank.
//
// Decided where documents leave it open:
// - Option letters go in order: a "B." with no "A." before it, or "A." after the options began,
//   is text. A marker inside a line starts an option only when no letter or digit is right
//   before it; options start inside a stem line only after a blank or a closing bracket, with
//   text after the "A" marker and a "B" marker later on the line.
// - A numbered paragraph without options or answer, under no heading that names a type, is the
//   document's own text (a preface's "1. 本试卷共100题"); one under such a heading is a question
//   and is flagged. Paragraphs numbered 1, 2, ... in another form than the open question ("(1)"
//   under "1.", before its options) are items of its stem.
// - An answer label inside a line after a blank or a punctuation mark ("……。答案：B") answers
//   the question when an answer can be read after it; a label alone ("【答案】") takes the next
//   line as the answer if it reads as one. Options may follow an answer given before them; other
//   lines after the answer, and all lines after "解析", are not read.
// - Letters repeated in an answer count once, and the answer lists the options in letter order.
//   Letters beyond the options, a true/false word for a choice question, letters for a true/false
//   question without options ("答案：A" under "判断题") are "答案超出选项范围", never guessed.
//   A lone "F" is false for a true/false question, else the letter F.
// - An answer key entry goes to the first question of its number still without an answer,
//   letters to one with options, a true/false word first to one without; so a key that starts
//   again at 1 for the next section reaches that section.
// - Two options that are a true/false pair ("A.对 B.错") make a true/false question; every
//   true/false question gets the options "正确", "错误".
// - Brackets in a stem give an answer only to a question without an answer line: a true/false
//   mark at the stem's end to a question without options, else the last brackets holding only
//   capital letters ("(a)" labels an item). A true/false question's mark at the stem's end is
//   removed also when an answer line gives the answer.
// - A choice question with fewer than two options, or with an empty option, lacks options
//   ("缺少选项"); a "|" inside an option becomes "｜", so that it cannot split the answer.
// - Line breaks, tabs and control characters are white space: no cell ever holds one, nor an
//   ASCII ",", a NUL or a 0x1A, so every row without problems can be written to a bank file.
// - A table's answer is the text of one option, else letters or a true/false word, else option
//   texts joined by "|"; a text that names no option is "答案超出选项范围". A row whose read
//   columns are all empty is skipped; any other row is a question, flagged when it lacks parts.

#include "RecognisedQuestion.h"

#include <QStringView>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

// The questions of the text in document order, each with its bank row and its problems. Linear
// in the text's length.
std::vector<RecognisedQuestion> recogniseQuestions(QStringView text);

// Adds "题库中已有" to each question whose row's question the predicate reports as held (the bank
// list's duplicate rule), and to each repeat of a question without problems earlier in the list,
// which the bank holds once that one is added. A question marked before is not marked twice.
void markHeldQuestions(
    std::vector<RecognisedQuestion>& questions, const std::function<bool(std::string_view question)>& isHeld);

// The problems joined by "; ", for the column "提示"; empty when the question has none.
std::string problemText(const RecognisedQuestion& question);

} // namespace lunvexa
