#pragma once

#include "ExportFormat.h"
#include "ExportProgress.h"

#include <QString>

namespace lunvexa {

struct QuestionBook;

// Writes the book to the file in the format: the paged document as PDF (BookPages.h) on A4, the
// spreadsheet (XlsxExport.h) or CSV (CsvExport.h). The file is replaced whole or not at all
// (replaceFile in bank/FileReplacement.h): when the export fails or is cancelled, a file that was
// there is left as it was and no new one appears. Runs on any thread but the window's: it takes
// seconds for ten thousand questions as a PDF. progress counts the steps of the format.
ExportResult exportQuestionBook(
    const QuestionBook& book, const QString& path, ExportFormat format, const ExportProgress& progress = {});

} // namespace lunvexa
