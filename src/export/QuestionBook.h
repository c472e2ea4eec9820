#pragma once

#include "bank/RowStore.h"

#include <QDate>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace lunvexa {

// A question table to be written out: the wrong-answer list, the bank list. The rows are a
// snapshot of the table (QuestionTable::snapshot()), which shares the table's text instead of
// copying it.
struct QuestionBook
{
    QString title; // the category, or the table's name
    QDate date; // the day it was written out
    RowStore rows;
    // The times each row was answered wrong, one a row; empty for a table that does not count them.
    std::vector<long long> timesWrong;

    bool countsTimesWrong() const { return !timesWrong.empty(); }
    // The row's count; nothing for a table that does not count them (or a row beyond the counts).
    std::optional<long long> timesWrongAt(size_t row) const;
};

} // namespace lunvexa
