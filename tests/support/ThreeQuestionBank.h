#pragma once

#include "bank/QuestionRow.h"

#include <string>

namespace lunvexa {

// The small bank of the window tests, as its file holds it: one question of three options, a
// true/false item and one of two answers out of four; and its rows as the bank list shows them.
inline const std::string threeQuestions = "问题一,甲     乙     丙,乙\r\n"
                                          "问题二,对     错,对\r\n"
                                          "问题三,A     B     C     D,A|C\r\n";
inline const QuestionRow firstQuestion {"1", "问题一", "甲     乙     丙", "乙"};
inline const QuestionRow secondQuestion {"2", "问题二", "对     错", "对"};
inline const QuestionRow thirdQuestion {"3", "问题三", "A     B     C     D", "A|C"};

} // namespace lunvexa
