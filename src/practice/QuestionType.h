#pragma once

#include "bank/QuestionRow.h"

#include <optional>
#include <string_view>

namespace lunvexa {

// The three kinds of question of the certification exam, in the order a printed paper lists them.
enum class QuestionType { trueFalse, single, multiple };

// A question's type read from its row: true/false when it has exactly two options that form a
// true/false pair (正确/错误, 对/错, √/×, 是/否, in either order), multiple choice when its answer
// holds more than one piece, otherwise single choice.
QuestionType questionTypeOf(std::string_view options, std::string_view answer);
QuestionType questionTypeOf(const QuestionRow& row);

// "判断题", "单选题", "多选题".
std::string_view questionTypeCaption(QuestionType type);

// The two option texts, spaces at their ends aside, are the true and the false of one pair.
bool isTrueFalsePair(std::string_view first, std::string_view second);

// Which of two option texts is the true word (正确, 对, √, 是) when they form a true/false pair.
enum class TrueFalseOrder { notAPair, trueFirst, falseFirst };
TrueFalseOrder trueFalseOrder(std::string_view first, std::string_view second);

// What a word of those pairs says, spaces at its ends aside: true for 正确, 对, √ and 是, false for
// 错误, 错, × and 否; nothing for any other text.
std::optional<bool> trueFalseMeaning(std::string_view text);

} // namespace lunvexa
