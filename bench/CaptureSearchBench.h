#pragma once

#include <QString>

namespace lunvexa {

class QuestionTable;

// Each prints its medians, floors and targets. The bank holds the generated bank, read from path.
void benchSearch(QuestionTable& bank);
void benchCapture(QuestionTable& bank, const QString& path);
// Pages with long lines, read whole, and pages that backtrack, cut off at their time budget.
void benchLongAndBacktrackingPages();

} // namespace lunvexa
