/*
 * Builds, checks and applies option orders, the index lists that map option boxes to a question's
 * stored options. shuffledOptionOrder keeps a recognised true/false pair in its fixed order;
 * otherwise it sets aside the options refersToOtherOptions matches, shuffles the rest with the
 * random source and appends the set-aside ones. isOrderOfOptions tests whether an order is a
 * permutation, and inOptionOrder applies one.
 */
#include "OptionOrder.h"

#include "QuestionType.h"
#include "RandomSource.h"

#include "common/TextPrimitives.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <utility>

namespace lunvexa {

namespace {

// A text is matched whole, as a head followed by exactly one tail: "以上全部都对" fails with head "以上"
// (tail "全部都对") but matches with "以上全部".
constexpr auto referringHeads = std::to_array<std::string_view>({"以上", "全部", "以上全部"});
constexpr auto referringTails = std::to_array<std::string_view>({"都对", "都是", "都不对", "均正确", "均不正确"});
constexpr auto referringAlone = std::to_array<std::string_view>({"都对", "都不对"});
constexpr std::string_view fullStop = "。";

} // namespace

OptionOrder storedOptionOrder(int optionCount)
{
    // A negative count gives an empty order.
    OptionOrder order(static_cast<size_t>(std::max(optionCount, 0)));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

OptionOrder shuffledOptionOrder(std::span<const std::string_view> options, RandomSource& random)
{
    // Only a list of exactly two options is tested as a pair; notAPair falls through to the
    // shuffle.
    if (options.size() == 2) {
        switch (trueFalseOrder(options[0], options[1])) {
        case TrueFalseOrder::trueFirst:
            return {0, 1};
        case TrueFalseOrder::falseFirst:
            return {1, 0};
        case TrueFalseOrder::notAPair:
            break;
        }
    }

    OptionOrder shuffled;
    OptionOrder last;
    for (int index = 0; index < static_cast<int>(options.size()); ++index)
        (refersToOtherOptions(options[static_cast<size_t>(index)]) ? last : shuffled).push_back(index);
    // Fisher-Yates: place i takes one of the options not placed yet.
    const int count = static_cast<int>(shuffled.size());
    // The last place has only itself left, so the loop stops one short; the index range passed to
    // the source is inclusive of count - 1.
    for (int i = 0; i + 1 < count; ++i)
        std::swap(shuffled[static_cast<size_t>(i)], shuffled[static_cast<size_t>(random.between(i, count - 1))]);
    shuffled.insert(shuffled.end(), last.begin(), last.end());
    return shuffled;
}

bool refersToOtherOptions(std::string_view option)
{
    std::string text = trimSpaces(option);
    // Only one final "。" is removed, so "以上都对。。" does not match.
    if (text.ends_with(fullStop))
        text.resize(text.size() - fullStop.size());
    const std::string_view whole = text;
    if (std::find(referringAlone.begin(), referringAlone.end(), whole) != referringAlone.end())
        return true;
    for (const std::string_view head : referringHeads) {
        if (!whole.starts_with(head))
            continue;
        const std::string_view tail = whole.substr(head.size());
        if (std::find(referringTails.begin(), referringTails.end(), tail) != referringTails.end())
            return true;
    }
    return false;
}

bool isOrderOfOptions(const OptionOrder& order, int optionCount)
{
    if (static_cast<int>(order.size()) != optionCount)
        return false;
    // Each index against those before it, without a copy: an exam checks the few options of each
    // of its questions, up to 100,000 of them, as it resumes.
    for (auto index = order.begin(); index != order.end(); ++index) {
        // An index is rejected if it appeared earlier: {0,2,2} fails at its third element.
        if (*index < 0 || *index >= optionCount || std::find(order.begin(), index, *index) != index)
            return false;
    }
    return true;
}

std::vector<std::string_view> inOptionOrder(std::span<const std::string_view> options, const OptionOrder& order)
{
    std::vector<std::string_view> shown;
    shown.reserve(order.size());
    for (const int index : order) {
        // Indices that name no option are skipped, so the result can be shorter than the order.
        if (index >= 0 && static_cast<size_t>(index) < options.size())
            shown.push_back(options[static_cast<size_t>(index)]);
    }
    return shown;
}

} // namespace lunvexa
