#pragma once

#include <QString>

namespace lunvexa {

class QuestionTable;

// Prints the median, floor and target of the capture into the bank, which holds the generated
// bank, read from path.
void benchCapture(QuestionTable& bank, const QString& path);
// Pages with long lines, read whole, and pages that backtrack, cut off at their time budget.
void benchLongAndBacktrackingPages();

} // namespace lunvexa
