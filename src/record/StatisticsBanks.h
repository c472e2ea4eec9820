#pragma once

#include "RecordStatistics.h"

#include <QString>

#include <vector>

namespace lunvexa {

// The question texts of each bank category's file in the program's folder, in the order of the
// categories, for the statistics. A file that is missing or cannot be read holds no question.
std::vector<BankQuestions> readBankQuestions(const QString& programDir);

} // namespace lunvexa
