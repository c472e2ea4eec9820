#pragma once

namespace lunvexa {

class QuestionTable;

// Exports the first 10,000 and then the first 100,000 questions of the bank list as PDF, workbook and
// CSV into a temporary folder, once each (a PDF of 100,000 questions takes a minute), and prints
// the time and the file's size of each, with the target for the PDF of 10,000 questions. Needs a
// QGuiApplication for the fonts.
void benchExport(const QuestionTable& bank);

} // namespace lunvexa
