#pragma once

#include "bank/QuestionRow.h"
#include "practice/QuestionType.h"

#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

// The problems of a recognised question, in the order a question lists them. A question with a
// problem is shown but not added to the bank.
namespace RecognitionProblem {
inline constexpr std::string_view noAnswer = "无答案";
inline constexpr std::string_view answerOutOfRange = "答案超出选项范围";
inline constexpr std::string_view singleWithSeveralAnswers = "单选题有多个答案";
inline constexpr std::string_view tooManyOptions = "选项超过5个"; // the window has five option boxes
inline constexpr std::string_view missingOptions = "缺少选项";
inline constexpr std::string_view emptyQuestion = "题目为空";
inline constexpr std::string_view outsideGbk = "含GBK以外的字符";
inline constexpr std::string_view alreadyHeld = "题库中已有";
} // namespace RecognitionProblem

// One question recognised in a document. Texts are GBK.
struct RecognisedQuestion
{
    QuestionType type = QuestionType::single; // read from the row, as the exam and the statistics read it
    std::string stem; // as it goes into the bank
    std::vector<std::string> options; // in letter order; "正确", "错误" for true/false
    std::string answerShown; // the answer as recognised: letters "AB", or "正确"/"错误"
    QuestionRow row; // the bank row, number empty
    std::vector<std::string> problems; // empty when the row can go into the bank

    friend bool operator==(const RecognisedQuestion&, const RecognisedQuestion&) = default;
};

} // namespace lunvexa
