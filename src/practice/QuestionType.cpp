#include "QuestionType.h"

#include "Draw.h"

#include "common/TextPrimitives.h"

#include <array>
#include <utility>

namespace lunvexa {

namespace {

constexpr auto trueFalsePairs = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"正确", "错误"},
    {"对", "错"},
    {"√", "×"},
    {"是", "否"},
});

} // namespace

QuestionType questionTypeOf(std::string_view options, std::string_view answer)
{
    const std::vector<std::string_view> pieces = optionPieces(options);
    if (pieces.size() == 2 && isTrueFalsePair(pieces[0], pieces[1]))
        return QuestionType::trueFalse;
    return splitTextViews(answer, "|").size() > 1 ? QuestionType::multiple : QuestionType::single;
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
    return "单选题";
}

bool isTrueFalsePair(std::string_view first, std::string_view second)
{
    return trueFalseOrder(first, second) != TrueFalseOrder::notAPair;
}

TrueFalseOrder trueFalseOrder(std::string_view first, std::string_view second)
{
    const std::string a = trimSpaces(first);
    const std::string b = trimSpaces(second);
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
    const std::string word = trimSpaces(text);
    for (const auto& [yes, no] : trueFalsePairs) {
        if (word == yes)
            return true;
        if (word == no)
            return false;
    }
    return std::nullopt;
}

} // namespace lunvexa
