#pragma once

#include <string>

namespace lunvexa {

// Numbers in the program's own texts (GBK) become text here, and every number worked out in
// floating point, wherever it is shown: the C++ and Qt defaults would round it to 6 digits. The
// window's captions write whole numbers through QString::arg, whose digits are those of
// integerText; clock readings ("mm:ss", ExamClock.h) pad theirs.

// Plain decimal digits, a minus sign when negative, no grouping.
std::string integerText(long long value);

// At most 13 significant digits, no trailing zeros and no trailing point: 100, 12.5, 66.67.
std::string decimalText(double value);

// The share part of whole in tenths of a hundred (2 of 3 as 667), rounded half up in integers, so
// no floating-point edge lies at a half. The whole must be positive.
long long shareInTenths(long long part, long long whole);

} // namespace lunvexa
