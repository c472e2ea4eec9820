#pragma once

namespace lunvexa {

class QuestionTable;

// A mock exam of 100,000 questions of the bank (every row, options shuffled), kept in a learning
// record in a temporary folder: prints what the window's thread spends on one answer's save, the
// same for the whole snapshot an answer cost before, the record's writing of the changes, and the
// resumption of the exam with every question answered, with the targets.
void benchExam(const QuestionTable& bank);

} // namespace lunvexa
