#pragma once

#include "QuestionRow.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lunvexa {

// The four texts of a row, by what they hold.
enum class RowField { number, question, options, answer };

// One row of a table as views into the storage it lives in, valid as long as that storage is
// kept: by the table (under its shared lock) or by a RowStore that shares it.
struct RowView
{
    // The number: its own text, or for a line of an imported bank, which holds no number, the
    // line's 1-based position in the bank (0 for an empty line, which has no number).
    std::string_view numberText;
    size_t lineNumber = 0;
    std::string_view question;
    std::string_view options; // option texts separated by five spaces
    std::string_view answer; // the correct option texts joined by "|"

    std::string number() const;
    // The text of a field other than the number.
    std::string_view text(RowField field) const;
    // The text of any field, the number included.
    std::string cellText(RowField field) const;
    QuestionRow toRow() const;
};

} // namespace lunvexa
