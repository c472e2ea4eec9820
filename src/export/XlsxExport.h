#pragma once

#include "ExportProgress.h"

#include <QString>

#include <cstddef>

namespace lunvexa {

struct QuestionBook;

// A sheet holds at most 1,048,576 rows, the header line included.
inline constexpr size_t xlsxQuestionLimit = 1'048'575;
// Up to this many rows the cells' texts go into the workbook's table of shared strings, as
// spreadsheet programs write them; a longer book writes them into the cells, so that the rows
// already written need no memory.
inline constexpr size_t xlsxSharedStringRows = 10'000;
// What one cell holds at most, in characters; a longer text is cut there.
inline constexpr int xlsxCellCharacters = 32'767;

// Writes the book as an Excel workbook of one sheet, the file named by path: the header line
// (templateHeader in BookEntry.h) in bold, then a row for each question; 答错次数 is a number.
// A step is a row written. Failed for a book of more than xlsxQuestionLimit questions, before
// anything is written, and when the workbook could not be written.
ExportResult writeXlsx(const QuestionBook& book, const QString& path, const ExportProgress& progress);

} // namespace lunvexa
