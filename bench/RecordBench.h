#pragma once

namespace lunvexa {

class QuestionTable;

// Records 100,000 answers to questions of the bank, spread over five banks of the sample banks'
// size, in a temporary folder; prints the time to record them and to reopen the record, and the
// medians of the statistics for the page "学习记录" and of the standings the weak-first order
// reads, and the page's fill time (offscreen; needs a QApplication), with the target.
void benchRecord(const QuestionTable& bank);

} // namespace lunvexa
