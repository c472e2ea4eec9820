#pragma once

#include "bank/RowView.h"
#include "practice/QuestionType.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lunvexa {

// A row as the exports write it: its texts in Unicode, its options lettered A to E.
struct BookEntry
{
    QString question;
    QuestionType type = QuestionType::single;
    // The options the option boxes show, at most five: a sixth has neither a box nor a letter.
    std::vector<QString> options;
    QString answer; // as stored: the correct option texts joined by "|"
    // The correct options' letters in option order ("AC"); empty when the answer is empty or one of
    // its pieces is none of the lettered options, so that letters alone would lose it.
    QString letters;
    // What the column 答案 holds, as quiz programs import it: a true/false question's answer as
    // 正确 or 错误 (whichever pair its options use), otherwise the letters, and where there are
    // none, the answer as stored.
    QString answerCell;
};

BookEntry bookEntry(const RowView& row);

// The columns of the spreadsheet and CSV: 题干, 题型, 选项A to 选项E, 答案, and 答错次数 for a
// table that counts the times answered wrong.
QStringList templateHeader(bool withTimesWrong);
// The entry's texts under the first eight columns.
QStringList templateTexts(const BookEntry& entry);

} // namespace lunvexa
