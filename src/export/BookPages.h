#pragma once

#include "ExportProgress.h"

class QPagedPaintDevice;

namespace lunvexa {

struct QuestionBook;

// Draws the book on the pages of the device: a PDF writer, or the printer of the print dialog,
// with the page size and margins set on it. Each page has the book's title and date at its top
// and "第N页 / 共M页" at its bottom; between them the questions (QuestionBlock.h), numbered from 1,
// each kept on one page unless it is taller than a page. The pages are counted first and then
// drawn, so a step is a row laid out, then a row drawn: twice the rows in all. Cancelled before
// all pages were drawn: a printer may still print the pages drawn so far. Failed when the device
// cannot be painted on or refuses a new page.
ExportResult paintQuestionBook(
    const QuestionBook& book, QPagedPaintDevice& device, const ExportProgress& progress = {});

} // namespace lunvexa
