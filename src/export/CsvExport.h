#pragma once

#include "ExportProgress.h"

class QIODevice;

namespace lunvexa {

struct QuestionBook;

// Writes the book as CSV in UTF-8 with the byte order mark, the header line first (templateHeader
// in BookEntry.h), lines ending in CR LF. A cell holding a comma, a double quote or a line break
// stands in double quotes, its double quotes doubled. A step is a row written; failed when the
// device refused a write.
ExportResult writeCsv(const QuestionBook& book, QIODevice& out, const ExportProgress& progress);

} // namespace lunvexa
