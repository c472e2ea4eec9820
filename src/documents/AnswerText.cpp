#include "AnswerText.h"

#include "QuestionMarkers.h"

#include <array>
#include <string_view>

namespace lunvexa {

namespace {

constexpr std::u16string_view letterSeparators = u"、,，;；|｜/";
constexpr std::u16string_view entrySeparators = u",，;；、。";
constexpr std::u16string_view rangeDashes = u"-—－~～–";
constexpr int letterF = 5;

struct TruthWord
{
    std::u16string_view word;
    bool truth;
};

// Longer words first, so that "正确" is not read as a word of one character.
constexpr auto truthWords = std::to_array<TruthWord>({
    {u"正确", true},
    {u"错误", false},
    {u"对", true},
    {u"错", false},
    {u"√", true},
    {u"×", false},
    {u"✓", true},
    {u"✗", false},
    {u"✔", true},
    {u"✘", false},
    {u"是", true},
    {u"否", false},
    {u"T", true},
    {u"F", false},
    {u"t", true},
    {u"f", false},
    {u"Ｔ", true},
    {u"Ｆ", false},
});

qsizetype skipWhile(QStringView text, qsizetype i, std::u16string_view separators)
{
    while (i < text.size() && (isBlank(text[i].unicode()) || isOneOf(text[i].unicode(), separators)))
        ++i;
    return i;
}

// One answer unit at index i: a letter, or a true/false word. `end` is set after it.
std::optional<DraftAnswer> unitAt(QStringView text, qsizetype i, qsizetype& end)
{
    for (const TruthWord& word : truthWords) {
        if (!startsWithAt(text, i, word.word))
            continue;
        DraftAnswer answer;
        answer.truth = word.truth;
        if (optionLetterOf(word.word.front()) == letterF)
            answer.letters = 1u << letterF;
        end = i + static_cast<qsizetype>(word.word.size());
        return answer;
    }
    if (const int letter = optionLetterOf(charAt(text, i)); letter >= 0) {
        end = i + 1;
        return letterAnswer(1u << letter);
    }
    return std::nullopt;
}

// Letters from index i, separated by nothing or by separators (taken only between two letters),
// blanks among them unless they separate the entries of an answer key. Returns the letters' bits
// and sets `end` after the last letter; 0 when none is there.
unsigned lettersAt(QStringView text, qsizetype i, std::u16string_view separators, bool blanksSeparate, qsizetype& end)
{
    unsigned letters = 0;
    end = i;
    while (optionLetterOf(charAt(text, i)) >= 0) {
        letters |= 1u << optionLetterOf(text[i].unicode());
        end = ++i;
        while (i < text.size()
            && (isOneOf(text[i].unicode(), separators) || (blanksSeparate && isBlank(text[i].unicode()))))
            ++i;
    }
    return letters;
}

// Whether the text after an answer lets it end there: nothing, a blank ("正确答案：A 你的答案：B"),
// punctuation or a bracket, but not a letter, a digit or an ideograph that would make it a word.
bool endsAnswer(QStringView rest)
{
    if (rest.isEmpty())
        return true;
    if (const auto label = lineLabelAt(rest); label && label->kind == LabelKind::explanation)
        return true;
    const char16_t next = rest.front().unicode();
    return !isWordCharacter(next) && !isIdeograph(next);
}

bool startsEntry(QStringView line, qsizetype i)
{
    const char16_t c = charAt(line, i);
    return digitOf(c) >= 0 || ((isOneOf(c, openingBrackets) || c == u'【') && digitOf(charAt(line, i + 1)) >= 0);
}

// "1", "(1)", "（1）", "【1】" at index i, with the end index after it.
std::optional<long long> keyNumberAt(QStringView line, qsizetype& i)
{
    const char16_t open = charAt(line, i);
    const bool bracketed = isOneOf(open, openingBrackets) || open == u'【';
    const qsizetype start = bracketed ? i + 1 : i;
    long long number = 0;
    qsizetype j = numberEnd(line, start, number);
    if (j == start)
        return std::nullopt;
    if (bracketed) {
        if (!(open == u'【' ? charAt(line, j) == u'】' : isOneOf(charAt(line, j), closingBrackets)))
            return std::nullopt;
        ++j;
    }
    i = j;
    return number;
}

// The answer of a group of units: letters ("ABD"), or one unit alone (a true/false word).
std::optional<DraftAnswer> groupAnswer(const std::vector<DraftAnswer>& units)
{
    if (units.size() == 1)
        return units.front();
    DraftAnswer answer;
    for (const DraftAnswer& unit : units) {
        if (unit.letters == 0)
            return std::nullopt;
        answer.letters |= unit.letters;
    }
    return answer;
}

// The answers of a range "first-last": one group per question, or one run of single units.
bool readRange(QStringView line, qsizetype& i, long long first, long long last, std::vector<AnswerKeyEntry>& entries)
{
    const long long count = last - first + 1;
    if (count < 1 || count > 1000)
        return false;
    std::vector<std::vector<DraftAnswer>> groups;
    while (i < line.size() && !startsEntry(line, i)) {
        std::vector<DraftAnswer> units;
        qsizetype end = i;
        while (const auto unit = unitAt(line, i, end)) {
            units.push_back(*unit);
            i = end;
        }
        if (units.empty())
            return false;
        groups.push_back(std::move(units));
        i = skipWhile(line, i, entrySeparators);
    }
    if (groups.size() == 1 && count > 1 && static_cast<long long>(groups.front().size()) == count) {
        for (const DraftAnswer& unit : groups.front())
            entries.push_back({first++, unit});
        return true;
    }
    if (static_cast<long long>(groups.size()) != count)
        return false;
    for (const std::vector<DraftAnswer>& units : groups) {
        const auto answer = groupAnswer(units);
        if (!answer)
            return false;
        entries.push_back({first++, *answer});
    }
    return true;
}

// A capital option letter (A to H, ASCII or full-width) as 0 to 7, or -1: brackets in a stem
// hold a lower-case letter as an item's label ("(a)").
int capitalLetterOf(char16_t c)
{
    return (c >= u'A' && c <= u'H') || (c >= u'Ａ' && c <= u'Ｈ') ? optionLetterOf(c) : -1;
}

} // namespace

std::optional<bool> truthOf(QStringView word)
{
    for (const TruthWord& truthWord : truthWords) {
        if (word == QStringView(truthWord.word.data(), static_cast<qsizetype>(truthWord.word.size())))
            return truthWord.truth;
    }
    return std::nullopt;
}

std::optional<DraftAnswer> readAnswer(QStringView text)
{
    text = trimmedView(text);
    qsizetype end = 0;
    if (const auto truth = unitAt(text, 0, end); truth && truth->truth && endsAnswer(text.sliced(end)))
        return truth;
    DraftAnswer answer;
    answer.letters = lettersAt(text, 0, letterSeparators, true, end);
    if (answer.letters == 0 || !endsAnswer(text.sliced(end)))
        return std::nullopt;
    return answer;
}

std::vector<AnswerKeyEntry> answerKeyEntries(QStringView line)
{
    std::vector<AnswerKeyEntry> entries;
    qsizetype i = skipWhile(line, 0, entrySeparators);
    while (i < line.size()) {
        const auto first = keyNumberAt(line, i);
        if (!first)
            return {};
        std::optional<long long> last;
        if (isOneOf(charAt(line, i), rangeDashes)) {
            i = skipWhile(line, i + 1, {});
            last = keyNumberAt(line, i);
            if (!last)
                return {};
        }
        if (isOneOf(charAt(line, i), u".．、:：)）"))
            ++i;
        i = skipWhile(line, i, {});
        if (last) {
            if (!readRange(line, i, *first, *last, entries))
                return {};
            continue;
        }
        qsizetype end = i;
        std::optional<DraftAnswer> answer;
        if (const unsigned letters = lettersAt(line, i, u"、,，", false, end); letters != 0) {
            answer = letterAnswer(letters);
            if (end == i + 1)
                answer = unitAt(line, i, end); // "F" alone is also false
        } else {
            answer = unitAt(line, i, end);
        }
        const char16_t next = charAt(line, end);
        if (!answer
            || !(end == line.size() || isBlank(next) || isOneOf(next, entrySeparators) || startsEntry(line, end)))
            return {};
        entries.push_back({*first, *answer});
        i = skipWhile(line, end, entrySeparators);
    }
    return entries;
}

std::optional<bool> takeTruthMark(QString& stem)
{
    const QStringView text(stem);
    qsizetype end = text.size();
    while (end > 0 && (isBlank(text[end - 1].unicode()) || isOneOf(text[end - 1].unicode(), u"。.！!？?；;")))
        --end;
    if (end == 0 || !isOneOf(text[end - 1].unicode(), closingBrackets))
        return std::nullopt;
    qsizetype open = end - 2;
    while (open >= 0 && !isOneOf(text[open].unicode(), openingBrackets))
        --open;
    const auto truth = open < 0 ? std::nullopt : truthOf(trimmedView(text.sliced(open + 1, end - open - 2)));
    if (!truth)
        return std::nullopt;
    qsizetype cut = open;
    while (cut > 0 && isBlank(text[cut - 1].unicode()))
        --cut;
    stem.remove(cut, end - cut);
    return truth;
}

std::optional<DraftAnswer> takeBracketAnswer(QString& stem, bool hasOptions)
{
    if (!hasOptions) {
        if (const auto truth = takeTruthMark(stem)) {
            DraftAnswer answer;
            answer.truth = truth;
            return answer;
        }
    }
    // The last brackets that hold nothing but capital letters and their separators.
    const QStringView text(stem);
    qsizetype answerOpen = -1;
    qsizetype answerClose = -1;
    unsigned letters = 0;
    qsizetype open = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isOneOf(c, openingBrackets)) {
            open = i;
        } else if (isOneOf(c, closingBrackets) && open >= 0) {
            unsigned found = 0;
            bool onlyLetters = true;
            for (qsizetype k = open + 1; k < i && onlyLetters; ++k) {
                const char16_t inside = text[k].unicode();
                if (const int letter = capitalLetterOf(inside); letter >= 0)
                    found |= 1u << letter;
                else
                    onlyLetters = isBlank(inside) || isOneOf(inside, u"、,，");
            }
            if (onlyLetters && found != 0) {
                answerOpen = open;
                answerClose = i;
                letters = found;
            }
            open = -1;
        }
    }
    if (letters == 0)
        return std::nullopt;
    stem.replace(answerOpen, answerClose - answerOpen + 1, QStringLiteral(u"（ ）"));
    return letterAnswer(letters);
}

} // namespace lunvexa
