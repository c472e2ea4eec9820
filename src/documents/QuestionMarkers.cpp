/*
 * Reads the markers of a question document at the start of a line or at one index: question
 * numbers, option letters, section headings with the type they name, and answer or explanation
 * labels, both leading and inside a line. The readers build on the header's character tests,
 * chiefly charAt, which gives U+0000 outside the text so that looking ahead needs no bounds
 * checks. headingAt combines partPrefixEnd with typeNameAt, which reads the constant typeNames
 * table. Nothing is kept between calls.
 */
#include "QuestionMarkers.h"

#include <array>
#include <string_view>

namespace lunvexa {

namespace {

constexpr std::u16string_view markerPunctuation = u".、．:：)）";
constexpr std::u16string_view chineseNumerals = u"一二三四五六七八九十百零〇";
constexpr std::u16string_view headingSeparators = u"、.．:：";

qsizetype skipBlanks(QStringView text, qsizetype i)
{
    while (i < text.size() && isBlank(text[i].unicode()))
        ++i;
    return i;
}

qsizetype chineseNumeralsEnd(QStringView text, qsizetype i)
{
    while (i < text.size() && isOneOf(text[i].unicode(), chineseNumerals))
        ++i;
    return i;
}

struct TypeName
{
    std::u16string_view name;
    QuestionType type;
};

// typeNameAt takes the first name that matches. None of these names starts another, so their order
// does not change the result.
constexpr auto typeNames = std::to_array<TypeName>({
    {u"单选", QuestionType::single},
    {u"单项选择", QuestionType::single},
    {u"多选", QuestionType::multiple},
    {u"多项选择", QuestionType::multiple},
    {u"不定项", QuestionType::multiple},
    {u"判断", QuestionType::trueFalse},
    {u"是非", QuestionType::trueFalse},
});

// The type name at the start of the title and its length, brackets before it skipped.
std::optional<TypeName> typeNameAt(QStringView title, qsizetype& end)
{
    qsizetype i = skipBlanks(title, 0);
    // Any run of opening brackets and blanks is skipped, so in "【多选题】" the name is read from 多.
    while (i < title.size() && isOneOf(title[i].unicode(), u"【[（("))
        i = skipBlanks(title, i + 1);
    for (const TypeName& name : typeNames) {
        if (startsWithAt(title, i, name.name)) {
            end = i + static_cast<qsizetype>(name.name.size());
            if (charAt(title, end) == u'题')
                ++end;
            return name;
        }
    }
    return std::nullopt;
}

// "第二部分", "第3章" and the like: the index after it, or 0.
qsizetype partPrefixEnd(QStringView line)
{
    if (charAt(line, 0) != u'第')
        return 0;
    long long number = 0;
    // Chinese numerals and digits never overlap, so at most one of the two ends moves past index
    // 1. When neither does, there is no number and so no prefix. "第二部分" ends at 4.
    qsizetype i = std::max(chineseNumeralsEnd(line, 1), numberEnd(line, 1, number));
    if (i == 1)
        return 0;
    for (const std::u16string_view part : {u"部分", u"大题", u"章", u"节", u"卷", u"单元"}) {
        if (startsWithAt(line, i, part))
            return i + static_cast<qsizetype>(part.size());
    }
    return 0;
}

} // namespace

qsizetype numberEnd(QStringView text, qsizetype i, long long& number)
{
    number = 0;
    qsizetype end = i;
    // Up to ten digits are read. A tenth digit marks the number as too long, and the start is
    // returned as if no digit were there.
    while (end < text.size() && digitOf(text[end].unicode()) >= 0 && end - i <= maxNumberDigits)
        number = number * 10 + digitOf(text[end++].unicode());
    return end - i > maxNumberDigits ? i : end;
}

bool isIdeograph(char16_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}

bool isWordCharacter(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
        || (c >= u'０' && c <= u'９') || (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ');
}

QStringView trimmedView(QStringView text)
{
    qsizetype begin = skipBlanks(text, 0);
    qsizetype end = text.size();
    while (end > begin && isBlank(text[end - 1].unicode()))
        --end;
    // For a text of blanks only, end stops at begin and the view is empty.
    return text.sliced(begin, end - begin);
}

qsizetype indexOfWord(QStringView text, std::u16string_view word, qsizetype from)
{
    // QStringView finds one character many at a time; searching for a word it takes one at a time.
    const QChar first(word.front());
    for (qsizetype i = text.indexOf(first, from); i >= 0; i = text.indexOf(first, i + 1)) {
        if (startsWithAt(text, i, word))
            return i;
    }
    return -1;
}

qsizetype lineEndFrom(QStringView text, qsizetype from)
{
    while (from < text.size() && !isLineBreak(text[from].unicode()))
        ++from;
    return from;
}

qsizetype nextLineStart(QStringView text, qsizetype end)
{
    if (end >= text.size())
        return text.size();
    // CR LF counts as one break; every other break is one character.
    return text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? end + 2 : end + 1;
}

std::optional<QuestionNumber> questionNumberAt(QStringView line)
{
    QuestionNumber number;
    const char16_t first = charAt(line, 0);
    qsizetype end = 0;
    // In "(12)" the digits end at 3 and the bracket closes there, so end becomes 4. Either kind of
    // round bracket closes either, while 【 must close with 】.
    if (isOneOf(first, openingBrackets) || first == u'【') {
        end = numberEnd(line, 1, number.number);
        const char16_t close = charAt(line, end);
        if (end == 1 || !(first == u'【' ? close == u'】' : isOneOf(close, closingBrackets)))
            return std::nullopt;
        number.form = first == u'【' ? NumberForm::squareBrackets : NumberForm::parens;
        ++end;
    } else if (first == u'第') {
        end = numberEnd(line, 1, number.number);
        if (end == 1 || charAt(line, end) != u'题')
            return std::nullopt;
        number.form = NumberForm::chapter;
        ++end;
        if (isOneOf(charAt(line, end), headingSeparators))
            ++end;
    } else {
        end = numberEnd(line, 0, number.number);
        const char16_t mark = charAt(line, end);
        // A bare number must be followed by one of these marks, and a dot followed by a digit
        // makes a decimal, so "1.5米" is rejected.
        if (end == 0 || !isOneOf(mark, u".．、)）")
            || ((mark == u'.' || mark == u'．') && digitOf(charAt(line, end + 1)) >= 0))
            return std::nullopt;
        number.form = mark == u'、'          ? NumberForm::comma
            : isOneOf(mark, closingBrackets) ? NumberForm::closingParen
                                             : NumberForm::dot;
        ++end;
    }
    number.textStart = skipBlanks(line, end);
    return number;
}

std::optional<OptionMarker> optionMarkerAt(QStringView line, qsizetype i)
{
    const char16_t first = charAt(line, i);
    if (isOneOf(first, openingBrackets) || first == u'【') {
        const int letter = optionLetterOf(charAt(line, i + 1));
        const char16_t close = charAt(line, i + 2);
        if (letter >= 0 && (first == u'【' ? close == u'】' : isOneOf(close, closingBrackets)))
            return OptionMarker {letter, i + 3};
        return std::nullopt;
    }
    const int letter = optionLetterOf(first);
    if (letter >= 0 && isOneOf(charAt(line, i + 1), markerPunctuation))
        return OptionMarker {letter, i + 2};
    return std::nullopt;
}

qsizetype findOptionMarker(QStringView line, qsizetype from, int letter)
{
    for (qsizetype i = from; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        // A cheap test on the letter, or on a bracket and the letter after it, comes before the
        // full marker read. A candidate right after a letter or digit, as in "5A)" or "PVC.", is
        // skipped.
        const bool candidate = optionLetterOf(c) == letter
            || ((isOneOf(c, openingBrackets) || c == u'【') && optionLetterOf(charAt(line, i + 1)) == letter);
        if (!candidate || (i > 0 && isWordCharacter(line[i - 1].unicode())))
            continue;
        if (const auto marker = optionMarkerAt(line, i); marker && marker->letter == letter)
            return i;
    }
    return -1;
}

std::optional<QuestionType> typeNamedBy(QStringView title)
{
    qsizetype end = 0;
    if (const auto name = typeNameAt(title, end))
        return name->type;
    return std::nullopt;
}

std::optional<std::optional<QuestionType>> headingAt(QStringView line)
{
    const qsizetype numeralsEnd = chineseNumeralsEnd(line, 0);
    // A Chinese numeral followed by a separator or a blank starts a numbered section, so "一、单项选择题"
    // reads its title from index 2. Such a line is a heading even when its title names no known
    // type; in that case the inner optional is empty.
    if (numeralsEnd > 0 && numeralsEnd < line.size()
        && (isOneOf(line[numeralsEnd].unicode(), headingSeparators) || isBlank(line[numeralsEnd].unicode())))
        return typeNamedBy(line.sliced(numeralsEnd + 1));
    if (const qsizetype titleStart = partPrefixEnd(line); titleStart > 0)
        return typeNamedBy(line.sliced(titleStart));
    // A line that is only a type's name: the name is a word of its own, not the start of a sentence
    // such as "判断题目中的说法".
    qsizetype end = 0;
    const auto name = typeNameAt(line, end);
    // In "判断题目中的说法" the name and its 题 end at 3, where 目 follows, so the line is no heading. "单选题"
    // ends at the line's end and is one.
    if (!name || isIdeograph(charAt(line, end)))
        return std::nullopt;
    return std::optional<QuestionType>(name->type);
}

std::optional<LineLabel> lineLabelAt(QStringView line)
{
    const bool bracketed = charAt(line, 0) == u'【' || charAt(line, 0) == u'[';
    const qsizetype start = bracketed ? 1 : 0;
    // The first label that matches wins, so each label comes before any shorter one it starts
    // with, such as "答案与解析" before "答案".
    static constexpr auto labels = std::to_array<std::pair<std::u16string_view, LabelKind>>({
        {u"参考答案及解析", LabelKind::answerKeyHeading},
        {u"参考答案与解析", LabelKind::answerKeyHeading},
        {u"答案与解析", LabelKind::answerKeyHeading},
        {u"答案及解析", LabelKind::answerKeyHeading},
        {u"答案解析", LabelKind::explanation},
        {u"试题解析", LabelKind::explanation},
        {u"解析", LabelKind::explanation},
        {u"正确答案", LabelKind::answer},
        {u"参考答案", LabelKind::answer},
        {u"标准答案", LabelKind::answer},
        {u"答案", LabelKind::answer},
    });
    for (const auto& [label, kind] : labels) {
        if (!startsWithAt(line, start, label))
            continue;
        qsizetype i = start + static_cast<qsizetype>(label.size());
        if (bracketed) {
            // A bracketed label must close right after its word. Otherwise the line has no label
            // and no later entry is tried.
            if (!isOneOf(charAt(line, i), u"】]"))
                return std::nullopt;
            ++i;
        }
        const char16_t next = charAt(line, i);
        const bool separated = bracketed || i == line.size() || isBlank(next) || isOneOf(next, u"：:");
        // Without brackets the label must end the line or be followed by a blank or a colon. The
        // one exception is an answer label, which may run on with 为 or 是: "答案为A" is a label, but
        // "答案不唯一" is not.
        if (!separated && !(kind == LabelKind::answer && !bracketed && (next == u'为' || next == u'是')))
            return std::nullopt;
        // One separator is consumed, also after a closing bracket, as in "【答案】：A".
        if (isOneOf(next, u"：:为是"))
            ++i;
        LineLabel found {kind, trimmedView(line.sliced(i))};
        // "答案解析" alone heads the answers after the questions, as "答案与解析" does.
        if (found.kind == LabelKind::explanation && label != u"解析" && found.rest.isEmpty())
            found.kind = LabelKind::answerKeyHeading;
        return found;
    }
    return std::nullopt;
}

qsizetype inlineAnswerLabel(QStringView line, qsizetype& from)
{
    for (qsizetype found = indexOfWord(line, u"答案", from); found >= 0; found = indexOfWord(line, u"答案", from)) {
        // Moving from past each hit lets both this loop and the caller's next call search on from
        // there.
        from = found + 1;
        qsizetype start = found;
        for (const std::u16string_view qualifier : {u"正确", u"参考", u"标准"}) {
            // A qualifier two characters long before 答案 is taken into the label, and then an
            // opening bracket, so "【参考答案】" starts at the 【.
            if (startsWithAt(line, start - 2, qualifier))
                start -= 2;
        }
        if (start >= 1 && (line[start - 1] == u'【' || line[start - 1] == u'['))
            --start;
        const char16_t before = start > 0 ? line[start - 1].unicode() : u'\0';
        // The label must follow a character that is neither an ideograph nor a letter or digit. A
        // label at the line's start is never returned, and one inside a phrase such as "说明答案" is
        // passed over. In "…下颏带。答案：错" the 。 qualifies.
        if (start > 0 && !isIdeograph(before) && !isWordCharacter(before))
            return start;
    }
    return -1;
}

} // namespace lunvexa
