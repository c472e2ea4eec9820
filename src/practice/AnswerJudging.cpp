/*
 * Both sides become sorted, duplicate-free lists before comparing, so order and repetition drop
 * out; std::unique only removes adjacent repeats, hence the sort first: {"B","A","A"} becomes
 * {"A","B"}.
 */
#include "AnswerJudging.h"

#include "common/TextPrimitives.h"

#include <algorithm>
#include <vector>

namespace lunvexa {

namespace {

std::vector<std::string_view> distinctSorted(std::vector<std::string_view> texts)
{
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

} // namespace

bool isAnswerRight(std::span<const std::string_view> tickedTexts, std::string_view answer)
{
    if (tickedTexts.empty())
        return false;
    // The ticked texts are copied into a vector because distinctSorted sorts its own copy.
    return distinctSorted({tickedTexts.begin(), tickedTexts.end()}) == distinctSorted(splitTextViews(answer, "|"));
}

bool isAnswerPiece(std::string_view optionText, std::string_view answer)
{
    const std::vector<std::string_view> pieces = splitTextViews(answer, "|");
    return std::find(pieces.begin(), pieces.end(), optionText) != pieces.end();
}

} // namespace lunvexa
