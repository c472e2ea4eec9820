#pragma once

#include <string>

namespace lunvexa {

class QuestionTable;
class StatusReporter;

// Cuts the questions out of the text of a practice page (as copied to the clipboard) and
// appends those the bank list does not hold yet. The page section runs from "测试练习" to the
// next "version"; the pattern's groups 1 to 3 give question, options and answer of each block.
// A question already in the list (same bytes) counts as a duplicate; the status shows the
// running count of duplicates and, last, the stamped total. A page too complex to read whole
// within the pattern's time budget is cut off: its first blocks, those read before the cut, are
// appended, and the final text says so with their count. Runs on the bank worker, in order with
// imports and saves; each batch of blocks is tested and appended in one step.
void captureFromClipboard(
    const std::string& clipboardText, const std::string& pattern, QuestionTable& bank, StatusReporter& status);

} // namespace lunvexa
