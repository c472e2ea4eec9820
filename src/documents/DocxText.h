#pragma once

#include <QString>

namespace lunvexa {

class ProgressMeter;
class ZipPackage;

// The text of a Word document (.docx) as Word shows it, one paragraph a line in document order:
// a list paragraph begins with its automatic number ("1. ", "A. ", "（一）"); tabs and line
// breaks stay; the text of a text box follows its paragraph. A table row with several cells
// is one line, its cells separated by a tab (a cell's own paragraphs, tabs and breaks joined
// by spaces, empty cells at the end dropped), the way a spreadsheet row reads; a row of a
// single cell, a box around text, gives that cell's paragraphs as lines.
// Throws DocumentFailure.
QString docxText(ZipPackage& package, ProgressMeter& meter, qint64 maxTextLength);

} // namespace lunvexa
