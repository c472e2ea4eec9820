#pragma once

#include "RecordStatistics.h"

#include <span>
#include <string>
#include <vector>

namespace lunvexa {

// The texts the page "学习记录" shows (GBK): one vector of cells per row of each of its tables,
// in the order of the table's columns.
using TextRow = std::vector<std::string>;

// A share in percent, rounded half up to one decimal: "66.7%", "100%", "0%"; "-" for no answers.
std::string percentText(long long part, long long whole);

// Caption, questions in the bank, answered, answers, accuracy, accuracy of the last 7 days, and
// the questions whose last answer was wrong.
std::vector<TextRow> categoryRows(std::span<const CategoryStatistics> categories);

// The question and "times wrong/times answered".
std::vector<TextRow> mostWrongRows(std::span<const FrequentMistake> mistakes);

// When (local time), category, score and whether it passed.
std::vector<TextRow> examResultRows(std::span<const RecordedExamResult> results);

// One day of the chart: "12月11日 答题20次 正确率85%", or "12月11日 未答题".
std::string dayText(const DayStatistics& day);

} // namespace lunvexa
