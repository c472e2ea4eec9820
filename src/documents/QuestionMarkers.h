#pragma once

// The markers that give a line of a question document its part: a question's number, an
// option's letter, a heading, the label of an answer or of an explanation. Each reader looks at
// the start of a line (or at one position) and never further than the marker, so a document is
// read in time linear in its length.

#include "practice/QuestionType.h"

#include <QStringView>

#include <algorithm>
#include <optional>
#include <string_view>

namespace lunvexa {

inline constexpr std::u16string_view openingBrackets = u"(（";
inline constexpr std::u16string_view closingBrackets = u")）";
inline constexpr qsizetype maxNumberDigits = 9; // a longer number is no question's number

// The character primitives below are inline: the readers ask them at every character of a document.

inline bool isOneOf(char16_t c, std::u16string_view set)
{
    return set.find(c) != std::u16string_view::npos;
}

// The character at index i, or U+0000 outside the text, so that looking ahead needs no bounds check.
inline char16_t charAt(QStringView text, qsizetype i)
{
    return i >= 0 && i < text.size() ? text[i].unicode() : u'\0';
}

// Whether the text has the word (not empty) at index i. Most places differ in the first
// character, which is compared before the rest.
inline bool startsWithAt(QStringView text, qsizetype i, std::u16string_view word)
{
    return i >= 0 && i < text.size() && static_cast<size_t>(text.size() - i) >= word.size()
        && text[i].unicode() == word.front() && std::equal(word.begin() + 1, word.end(), text.utf16() + i + 1);
}
// The index of the word (not empty) at or after `from`, or -1.
qsizetype indexOfWord(QStringView text, std::u16string_view word, qsizetype from = 0);

// The end of the number (ASCII or full-width digits) starting at index i, with its value; i when
// no digit is there or the number is longer than maxNumberDigits.
qsizetype numberEnd(QStringView text, qsizetype i, long long& number);

// White space and control characters, which a cell holds as at most one space.
inline bool isBlank(char16_t c)
{
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x3000 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028
        || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0xFEFF || c == 0x1680 || c == 0x180E;
}

// CJK ideographs: lines joined between them take no space.
bool isIdeograph(char16_t c);
// Letters and digits, ASCII or full-width: a marker letter right after one is part of a word.
bool isWordCharacter(char16_t c);

// The option letter A to H (upper, lower or full-width) as 0 to 7, or -1.
inline int optionLetterOf(char16_t c)
{
    for (const char16_t first : {u'A', u'a', u'Ａ', u'ａ'}) {
        if (c >= first && c < first + 8)
            return c - first;
    }
    return -1;
}

// The digit 0 to 9 (ASCII or full-width), or -1.
inline int digitOf(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'０' && c <= u'９')
        return c - u'０';
    return -1;
}

QStringView trimmedView(QStringView text);

// Lines end at LF, CR, CR LF, VT, FF, NEL, U+2028 and U+2029.
inline bool isLineBreak(char16_t c)
{
    // Most characters are printable ASCII or above U+2029: two comparisons tell them apart.
    if ((c > u'\r' && c < 0x85) || c > 0x2029)
        return false;
    return (c >= u'\n' && c <= u'\r') || c == 0x85 || c == 0x2028 || c == 0x2029; // LF, VT, FF, CR
}

// The index of the line break that ends the line starting at `from`, or the text's size.
qsizetype lineEndFrom(QStringView text, qsizetype from);
// The start of the next line, given the index of a line's end.
qsizetype nextLineStart(QStringView text, qsizetype end);

// How a question number is written; a paragraph numbered in another way than its question
// ("(1)" under "1.") is an item of that question's stem.
enum class NumberForm { dot, comma, closingParen, parens, chapter, squareBrackets };

struct QuestionNumber
{
    long long number = 0;
    NumberForm form = NumberForm::dot;
    qsizetype textStart = 0; // where the stem starts, after the number and its spaces
};

// A question number at the start of the line: "1." "1、" "1．" "1)" "1）" "(1)" "（1）" "第1题"
// "【1】". "1.5米" starts with a decimal number, not a question number.
std::optional<QuestionNumber> questionNumberAt(QStringView line);

struct OptionMarker
{
    int letter = 0; // 0 for A
    qsizetype end = 0; // the index after the marker
};

// An option marker at index i: "A." "A、" "A．" "A:" "A：" "A)" "A）" "(A)" "（A）" "【A】".
std::optional<OptionMarker> optionMarkerAt(QStringView line, qsizetype i);

// The first marker of option `letter` at or after index `from` that stands where an option can
// start: not right after a letter or digit ("PVC.", "5A)"). Returns its index, or -1.
qsizetype findOptionMarker(QStringView line, qsizetype from, int letter);

// A heading: a numbered section ("一、单项选择题", "第二部分 判断题") or a line that is only a type's
// name ("单选题", "【多选题】（每题2分）"). The outer optional says whether the line is a heading,
// the inner one the type it names; a heading of no known type gives no type.
std::optional<std::optional<QuestionType>> headingAt(QStringView line);
// The type a heading's title or a type column names by its first words ("单选", "单项选择",
// "多选", "多项选择", "不定项", "判断", "是非"), if any.
std::optional<QuestionType> typeNamedBy(QStringView title);

enum class LabelKind { answer, explanation, answerKeyHeading };

struct LineLabel
{
    LabelKind kind = LabelKind::answer;
    QStringView rest; // what follows the label and its separator
};

// "答案：" "正确答案：" "参考答案：" "【答案】" "答案为" and the like; "解析：" "【解析】" "答案解析：";
// a line that is only "参考答案", "答案与解析" or the like heads an answer key.
std::optional<LineLabel> lineLabelAt(QStringView line);

// Where the next answer label starts inside a line after a blank or a punctuation mark ("安全帽可以
// 不系下颏带。答案：错"), searching from `from`, which moves past it; -1 for none. The caller reads
// the answer after it, and searches on when there is none.
qsizetype inlineAnswerLabel(QStringView line, qsizetype& from);

} // namespace lunvexa
