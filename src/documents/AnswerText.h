#pragma once

// Answers as documents write them: option letters ("AB", "A、B、D", "A, C"), the words of true and
// false (对/错, 正确/错误, √/×, ✓/✗, 是/否, T/F), an answer key after the questions ("1.A 2.B",
// "1-5 ABCDA") and the answer written into the stem's brackets ("（C）", "（√）").

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace lunvexa {

// An answer as given, before it is held against the question's options.
struct DraftAnswer
{
    unsigned letters = 0; // bit i for option letter i: A is bit 0, H bit 7
    std::optional<bool> truth; // a true/false word; a lone "F" is both letter F and false
    bool unmatched = false; // a table's answer text that names none of the row's options
    QString text; // a table's answer given as option texts, as it was written

    bool isGiven() const { return letters != 0 || truth.has_value() || unmatched; }
};

inline DraftAnswer letterAnswer(unsigned letters)
{
    DraftAnswer answer;
    answer.letters = letters;
    return answer;
}

// The true/false word the whole text is, if it is one.
std::optional<bool> truthOf(QStringView word);

// The answer written at the start of the text: letters with their separators, or a true/false
// word. Right after it may come a blank, an explanation label ("解析"), or something else that is
// not a letter, a digit or an ideograph (punctuation, a bracket); otherwise the text is no answer.
std::optional<DraftAnswer> readAnswer(QStringView text);

struct AnswerKeyEntry
{
    long long number = 0;
    DraftAnswer answer;
};

// The entries of a line that holds nothing but an answer key: "1.A 2.BC 3.√", "1-5 ABCDA",
// "6～10 AB C D ABD B", "(1)对 (2)错". Empty when the line is anything else.
std::vector<AnswerKeyEntry> answerKeyEntries(QStringView line);

// The answer written into the stem's brackets, taken out of the stem: a true/false word in
// brackets at the end of the stem of a question without options ("……。（√）"), removed with its
// brackets; otherwise letters from the last brackets that hold only capital letters ("（AC）"),
// which then read "（ ）".
std::optional<DraftAnswer> takeBracketAnswer(QString& stem, bool hasOptions);

// The true/false word in the brackets that end the stem (sentence punctuation after them aside),
// removed from the stem with its brackets and the blanks before them.
std::optional<bool> takeTruthMark(QString& stem);

} // namespace lunvexa
