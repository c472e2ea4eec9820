#pragma once

#include <QString>
#include <QStringList>

namespace lunvexa {

// Question documents of any size in the layout most question documents share, for the tests
// and the benchmark:
//   1. 进入有限空间作业前，必须先（ ）
//   A.通风 B.检测 C.作业 D.离开
//   答案：B
// The lines of count questions, numbered from 1.
QStringList questionLines(int count);

// Writes count questions as the path's extension says:
// - .txt: the lines in GBK (GB18030), CR LF at their ends;
// - .docx: a paragraph a line, the questions numbered by Word's automatic numbering, so the
//   document reads back as the lines;
// - .pdf: the lines, 48 to a page, reading back as the lines;
// - .xlsx: a row per question, its cells the question, the options and the answer line, so it
//   reads back as the three lines of each question joined by tabs, the options split at spaces.
bool writeQuestionDocument(const QString& path, int count);

} // namespace lunvexa
