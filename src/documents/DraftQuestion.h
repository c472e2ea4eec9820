#pragma once

#include "AnswerText.h"
#include "QuestionMarkers.h"
#include "RecognisedQuestion.h"

#include <QString>

#include <optional>
#include <vector>

namespace lunvexa {

// A question as read from a document, its texts still as written (Unicode, lines joined).
struct DraftQuestion
{
    QString stem;
    std::vector<QString> options; // in letter order
    DraftAnswer answer;
    std::optional<QuestionType> declaredType; // from the heading above it or the row's type column
    bool fromTable = false; // a table row is a question as it stands
};

// A text that refers to the document's characters instead of copying them (QString::fromRawData):
// a document's drafts live only while its text is read, and most of their texts are one line as
// the document has it. Changing the text copies them.
QString documentText(QStringView part);

// Appends a line to a text: without a space between Chinese characters, with one between words.
// The first line is taken as documentText.
void appendLine(QString& text, QStringView line);

// A cell's text: white space and control characters trimmed, and every run inside made one space,
// or none where a line break parts two Chinese characters.
QString cellText(QStringView text);
// The same for a text held already: the text itself, shared and not copied, when it is a cell as
// it stands, as most texts of a document are.
QString cellText(const QString& text);

// A numbered paragraph is a question when it has options or an answer, or stands under a heading
// that names a type; otherwise it is a document's own text ("1. 本试卷共100题"). Table rows always are.
bool isQuestion(const DraftQuestion& draft);

// The question with its bank row and its problems.
RecognisedQuestion finishQuestion(const DraftQuestion& draft);

} // namespace lunvexa
