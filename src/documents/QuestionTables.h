#pragma once

// Questions as rows of a table: a spreadsheet handed over as one line per row with its cells
// separated by TAB, a CSV text (cells separated by "," with double-quote quoting, a quoted cell
// may hold line breaks), and the bank's own three-column layout.

#include "DraftQuestion.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace lunvexa {

// The columns a header row names ("题干" or "题目", "题型", "选项A".."选项H" or "A".."H", "答案"
// or "正确答案"); other columns, "解析" among them, are not read.
struct TableColumns
{
    qsizetype stem = -1;
    qsizetype type = -1;
    qsizetype answer = -1;
    std::array<qsizetype, 8> options = {-1, -1, -1, -1, -1, -1, -1, -1};
    bool commaSeparated = false; // a CSV text, otherwise cells separated by TAB
};

// The columns when the line is a header row: cells separated by TAB (or else by ","), naming at
// least the question's column and the answer's.
std::optional<TableColumns> tableHeaderAt(QStringView line);

// The cells of the record starting at `pos`, which moves to the start of the next record.
std::vector<QString> readTableRecord(QStringView text, qsizetype& pos, bool commaSeparated);

// The question of a row, or nothing for a row whose columns are all empty.
std::optional<DraftQuestion> tableRowQuestion(const std::vector<QString>& cells, const TableColumns& columns);

// Every line that is not blank reads "question,options,answer", the options separated by five
// spaces, as a bank file is written.
bool isBankLayout(QStringView text);
// The question of such a line; the answer is option texts joined by "|".
std::optional<DraftQuestion> bankLineQuestion(QStringView line);

} // namespace lunvexa
