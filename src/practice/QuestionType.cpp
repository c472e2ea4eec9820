/*
 * Sorts a question row into true/false, single or multiple choice, and tells what a true/false
 * word means. Both rest on one table of word pairs. questionTypeOf checks the options against that
 * table before it looks at the answer. trueFalseMeaning reads the same table one word at a time.
 */
#include "QuestionType.h"

#include "Draw.h"

#include "common/TextPrimitives.h"

#include <array>
#include <utility>

namespace lunvexa {

namespace {

// Each entry holds its true word first and its false word second, and trueFalseOrder and
// trueFalseMeaning both rely on that order. A pair added here is picked up by type detection and
// by meaning alike.
constexpr auto trueFalsePairs = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"正确", "错误"},
    {"对", "错"},
    {"√", "×"},
    {"是", "否"},
});

} // namespace

QuestionType questionTypeOf(std::string_view options, std::string_view answer)
{
    // Asked of every row of a bank by the exam and the statistics: the pieces are counted, not collected.
    std::array<std::string_view, 2> pair;
    // The options are tested first, so a row with two true/false options is true/false whatever
    // its answer holds.
    if (pieceCount(options, optionSeparator, pair) == 2 && isTrueFalsePair(pair[0], pair[1]))
        return QuestionType::trueFalse;
    // Only the count of "|"-separated answer pieces matters: more than one means multiple choice.
    return pieceCount(answer, "|") > 1 ? QuestionType::multiple : QuestionType::single;
}

QuestionType questionTypeOf(const QuestionRow& row)
{
    return questionTypeOf(row.options, row.answer);
}

std::string_view questionTypeCaption(QuestionType type)
{
    switch (type) {
    case QuestionType::trueFalse:
        return "判断题";
    case QuestionType::multiple:
        return "多选题";
    case QuestionType::single:
        break;
    }
    // Single choice, and any value outside the enum, falls through to this caption.
    return "单选题";
}

bool isTrueFalsePair(std::string_view first, std::string_view second)
{
    return trueFalseOrder(first, second) != TrueFalseOrder::notAPair;
}

TrueFalseOrder trueFalseOrder(std::string_view first, std::string_view second)
{
    const std::string_view a = trimSpacesView(first);
    const std::string_view b = trimSpacesView(second);
    // Both words must come from the same entry, so "对" with "错误" is notAPair, while "错误" with "正确"
    // is falseFirst.
    for (const auto& [yes, no] : trueFalsePairs) {
        if (a == yes && b == no)
            return TrueFalseOrder::trueFirst;
        if (a == no && b == yes)
            return TrueFalseOrder::falseFirst;
    }
    return TrueFalseOrder::notAPair;
}

std::optional<bool> trueFalseMeaning(std::string_view text)
{
    const std::string_view word = trimSpacesView(text);
    for (const auto& [yes, no] : trueFalsePairs) {
        if (word == yes)
            return true;
        if (word == no)
            return false;
    }
    return std::nullopt;
}

} // namespace lunvexa
