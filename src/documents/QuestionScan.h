#pragma once

#include "DraftQuestion.h"
#include "QuestionTables.h"

#include <QtGlobal>

#include <optional>
#include <unordered_map>
#include <vector>

namespace lunvexa {

// Reads a document's questions line by line, in one pass: numbered questions with their options,
// answers and explanations, the headings that declare the type of the questions below them,
// answer keys after the questions, and, from a header row on, the rows of a table.
class QuestionScan final
{
    Q_DISABLE_COPY_MOVE(QuestionScan)

public:
    QuestionScan() = default;

    void read(QStringView text);
    // Every question read, numbered paragraphs that are no question among them (see isQuestion).
    // Their texts refer to the text read (see documentText): they must not outlive it.
    std::vector<DraftQuestion> takeDrafts() { return std::move(m_drafts); }

private:
    // Lines after the answer are not read, but for options with their markers when the answer came
    // before any option; lines after an explanation are not read at all.
    enum class Phase { stem, options, answered, closed };

    // The question that the lines read belong to, until the next question, heading or answer key.
    struct OpenQuestion
    {
        size_t draft = 0;
        long long number = 0;
        NumberForm form = NumberForm::dot;
        Phase phase = Phase::stem;
        long long items = 0; // the stem's items numbered in another form so far: "(1)", "(2)"
        bool optionsMayFollow = false; // the answer came before the options
    };

    // The questions of one number still without an answer, in document order, for an answer key.
    struct Waiting
    {
        std::vector<size_t> drafts;
        size_t next = 0;
    };

    void readLine(QStringView line);
    void readAnswerLabel(QStringView answer);
    void answered();
    void startQuestion(long long number, NumberForm form, QStringView text);
    void addText(QStringView text);
    void addStemText(QStringView text);
    void addOptionText(QStringView text);
    void closeOpenQuestion();
    void applyAnswerKey(const std::vector<AnswerKeyEntry>& entries);
    DraftQuestion& openDraft() { return m_drafts[m_open->draft]; }

    std::vector<DraftQuestion> m_drafts;
    std::optional<OpenQuestion> m_open;
    std::optional<QuestionType> m_declaredType;
    std::optional<TableColumns> m_table;
    bool m_answerOnNextLine = false;
    // Keyed by number: answer letters go to questions with options, true/false words first to those without.
    std::unordered_map<long long, Waiting> m_waitingWithOptions;
    std::unordered_map<long long, Waiting> m_waitingWithoutOptions;
};

} // namespace lunvexa
