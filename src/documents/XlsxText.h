#pragma once

#include <QString>

namespace lunvexa {

class ProgressMeter;
class ZipPackage;

// The text of a workbook (.xlsx), its sheets in the workbook's order with an empty line between
// them: one line per row, its cells separated by a tab and placed in their columns by their
// references (an empty cell the file skips stays an empty place), empty cells at the end
// dropped; a row the file skips is an empty line. A cell shows its shared or inline string,
// TRUE or FALSE, or its number as the file writes it; its own line breaks and tabs become
// spaces. Throws DocumentFailure.
QString xlsxText(ZipPackage& package, ProgressMeter& meter, qint64 maxTextLength);

} // namespace lunvexa
