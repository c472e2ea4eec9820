#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace lunvexa {

class RandomSource;

// The order in which the option boxes show a question's options: for each box, from box 1, the
// 0-based index of the option it shows among the question's options as stored.
using OptionOrder = std::vector<int>;

// The options as stored: box b shows option b - 1.
OptionOrder storedOptionOrder(int optionCount);

// The options in a random order, but where a printed paper keeps them:
// - two options that form a true/false pair show the true word first (正确 before 错误), also
//   when the bank stores 错误 first;
// - options that refer to the others ("以上都对" and the like) come last, in their stored order.
// The source decides the rest: one with a fixed tick gives the same order every time.
OptionOrder shuffledOptionOrder(std::span<const std::string_view> options, RandomSource& random);

// Whether the option text refers to the other options, read as a whole with spaces at its ends and
// one final "。" aside: "都对", "都是", "都不对", "均正确" or "均不正确" after "以上", "全部" or
// "以上全部", and "都对" or "都不对" alone.
bool refersToOtherOptions(std::string_view option);

// Whether the order shows each of optionCount options in exactly one box.
bool isOrderOfOptions(const OptionOrder& order, int optionCount);

// The option texts as the boxes show them in that order; an index that names no option is skipped.
std::vector<std::string_view> inOptionOrder(std::span<const std::string_view> options, const OptionOrder& order);

} // namespace lunvexa
