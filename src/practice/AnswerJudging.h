#pragma once

#include <span>
#include <string_view>

namespace lunvexa {

// The one rule by which practice and the mock exam judge an answer: the ticked option texts, as a
// set, equal the stored answer's pieces (its texts between "|"), as a set. Neither order nor
// repetition counts: ticks in any box order, an answer stored out of option order ("B|A") and a
// piece written twice ("A|A") all judge as their sets. Texts compare byte for byte.
//
// So an empty answer, which has no pieces, is never answered right; nothing ticked is never
// right; and an answer with a piece that is not one of the options shown can never be right.
// Two options with the same text stand for the same piece: ticking either, or both, gives it.
bool isAnswerRight(std::span<const std::string_view> tickedTexts, std::string_view answer);

// Whether the option text is one of the answer's pieces: an option a right answer ticks.
bool isAnswerPiece(std::string_view optionText, std::string_view answer);

} // namespace lunvexa
