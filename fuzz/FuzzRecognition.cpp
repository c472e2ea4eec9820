// The recognition of questions over arbitrary text, the bytes read as UTF-8 and as UTF-16: it
// ends, and every question it gives without a problem has a row a bank file holds as it is: no
// line break, NUL, 0x1A or "," in a cell, a question that is not empty, two to five options that
// are not empty and split back from the row's options, an answer of options only, and the type
// read from the row. Marking held questions adds "题库中已有" once, after the other problems.

#include "FuzzCheck.h"
#include "documents/QuestionRecognition.h"

#include <QString>

#include <algorithm>
#include <cstring>

using namespace lunvexa;

namespace {

const std::string optionSeparator = "     ";

bool isCellText(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0\x1A,", 5)) == std::string_view::npos;
}

void checkRow(const RecognisedQuestion& question)
{
    const QuestionRow& row = question.row;
    FUZZ_CHECK(row.number.empty() && row.question == question.stem);
    FUZZ_CHECK(isCellText(row.question) && isCellText(row.options) && isCellText(row.answer));
    std::string options;
    for (size_t i = 0; i < question.options.size(); ++i)
        options += (i == 0 ? "" : optionSeparator) + question.options[i];
    FUZZ_CHECK(options == row.options);
    if (!question.problems.empty())
        return;

    FUZZ_CHECK(!row.question.empty() && question.options.size() >= 2 && question.options.size() <= 5);
    std::vector<std::string> pieces = splitText(row.options, optionSeparator);
    FUZZ_CHECK(pieces == question.options);
    for (const std::string& option : question.options)
        FUZZ_CHECK(!option.empty() && trimSpaces(option) == option && findText(option, "|") == -1);
    const std::vector<std::string> answer = splitText(row.answer, "|");
    FUZZ_CHECK(!answer.empty() && !question.answerShown.empty());
    for (const std::string& piece : answer)
        FUZZ_CHECK(std::find(pieces.begin(), pieces.end(), piece) != pieces.end());
    FUZZ_CHECK(question.type == questionTypeOf(row));
}

void recognise(const QString& text)
{
    std::vector<RecognisedQuestion> questions = recogniseQuestions(text);
    for (const RecognisedQuestion& question : questions)
        checkRow(question);

    const std::vector<RecognisedQuestion> before = questions;
    markHeldQuestions(questions, [](std::string_view question) { return question.size() % 2 == 1; });
    markHeldQuestions(questions, [](std::string_view) { return true; });
    const std::string held(RecognitionProblem::alreadyHeld);
    for (size_t i = 0; i < questions.size(); ++i) {
        std::vector<std::string> problems = before[i].problems;
        problems.push_back(held);
        FUZZ_CHECK(questions[i].problems == problems);
        FUZZ_CHECK(problemText(questions[i]).ends_with(held));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    recognise(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QString utf16(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(utf16.data(), data, size / 2 * 2);
    recognise(utf16);
    return 0;
}
