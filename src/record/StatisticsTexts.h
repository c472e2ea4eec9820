#pragma once

#include "RecordStatistics.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

// The texts the page "学习记录" shows (GBK): one vector of cells per row of each of its tables,
// in the order of the table's columns.
using TextRow = std::vector<std::string>;

// A share in percent, rounded half up to one decimal: "66.7%", "100%", "0%"; "-" for no answers.
std::string percentText(long long part, long long whole);

// A column of a list on the page: its caption and its cell of an item. The window takes the
// list's headers from these and the rows are made in their order, so a column is one entry.
template <typename Item> struct TextColumn
{
    std::string_view caption;
    std::string (*cell)(const Item& item);
};

// Caption, questions in the bank, answered, answers, accuracy, accuracy of the last 7 days, and
// the questions whose last answer was wrong.
std::span<const TextColumn<CategoryStatistics>> categoryColumns();
// The question and "times wrong/times answered".
std::span<const TextColumn<FrequentMistake>> mostWrongColumns();
// When (local time), category, score, the score forecast as it started (empty without one) and
// whether it passed.
std::span<const TextColumn<RecordedExamResult>> examResultColumns();

template <typename Item>
std::vector<TextRow> textRows(std::span<const Item> items, std::span<const TextColumn<Item>> columns)
{
    std::vector<TextRow> rows;
    rows.reserve(items.size());
    for (const Item& item : items) {
        TextRow& row = rows.emplace_back();
        for (const TextColumn<Item>& column : columns)
            row.push_back(column.cell(item));
    }
    return rows;
}

std::vector<TextRow> categoryRows(std::span<const CategoryStatistics> categories);
std::vector<TextRow> mostWrongRows(std::span<const FrequentMistake> mistakes);
std::vector<TextRow> examResultRows(std::span<const RecordedExamResult> results);

// One day of the chart: "12月11日 答题20次 正确率85%", or "12月11日 未答题".
std::string dayText(const DayStatistics& day);

} // namespace lunvexa
