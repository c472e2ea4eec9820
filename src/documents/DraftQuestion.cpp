#include "DraftQuestion.h"

#include "common/GbkCodec.h"
#include "practice/Draw.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace lunvexa {

namespace {

const std::string trueText = "正确";
const std::string falseText = "错误";
constexpr size_t optionBoxes = 5;

// Characters below the CJK blocks: two such words on joined lines keep a space between them.
bool isNarrow(char16_t c)
{
    return c < 0x2E80 && !isBlank(c);
}

// A cell in GBK by the bank's cell rule, a "," made full-width ("，" in a stem, "；" in options and
// answers, where "|" also becomes "｜" so that it cannot split an answer). `complete` is false
// when a character has no GBK form: the codec writes one "?" for each such character of the
// Basic Multilingual Plane, so the "?" are counted; GBK has no character beyond that plane, and
// a surrogate (paired or not) is never complete.
struct GbkCell
{
    std::string bytes;
    bool complete = true;
};

GbkCell gbkCell(QString text, bool inStem)
{
    // One look at each character: what must be replaced, the "?" and the surrogates.
    bool replace = false;
    bool surrogates = false;
    std::ptrdiff_t questionMarks = 0;
    for (const QChar c : std::as_const(text)) {
        replace = replace || c == u',' || (!inStem && c == u'|');
        surrogates = surrogates || c.isSurrogate();
        questionMarks += c == u'?';
    }
    if (replace) {
        text.replace(u',', inStem ? u'，' : u'；');
        if (!inStem)
            text.replace(u'|', u'｜');
    }
    GbkCell cell;
    cell.bytes = toGbk(text);
    cell.complete = !surrogates && std::count(cell.bytes.begin(), cell.bytes.end(), '?') == questionMarks;
    return cell;
}

// Whether cellText gives the text back as it is: no blank at its ends, every blank a lone space.
bool isCellAlready(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isBlank(c) && (c != u' ' || i == 0 || i + 1 == text.size() || isBlank(text[i + 1].unicode())))
            return false;
    }
    return true;
}

std::string letterText(unsigned letters)
{
    std::string text;
    for (int letter = 0; letter < 8; ++letter) {
        if (letters & (1u << letter))
            text += static_cast<char>('A' + letter);
    }
    return text;
}

// The answer as recognised, when it is not one the options give: letters, a true/false word,
// or a table's answer text.
std::string shownAnswer(const DraftAnswer& answer)
{
    if (answer.unmatched)
        return gbkCell(cellText(answer.text), false).bytes;
    if (answer.letters != 0)
        return letterText(answer.letters);
    if (answer.truth)
        return *answer.truth ? trueText : falseText;
    return {};
}

// The problems found so far, listed in the fixed order at the end.
struct Found
{
    bool noAnswer = false;
    bool outOfRange = false;
    bool severalForSingle = false;
    bool tooMany = false;
    bool missingOptions = false;
    bool emptyQuestion = false;
    bool outsideGbk = false;

    std::vector<std::string> problems() const
    {
        std::vector<std::string> problems;
        const std::pair<bool, std::string_view> all[] = {
            {noAnswer, RecognitionProblem::noAnswer},
            {outOfRange, RecognitionProblem::answerOutOfRange},
            {severalForSingle, RecognitionProblem::singleWithSeveralAnswers},
            {tooMany, RecognitionProblem::tooManyOptions},
            {missingOptions, RecognitionProblem::missingOptions},
            {emptyQuestion, RecognitionProblem::emptyQuestion},
            {outsideGbk, RecognitionProblem::outsideGbk},
        };
        for (const auto& [present, text] : all) {
            if (present)
                problems.emplace_back(text);
        }
        return problems;
    }
};

// A true/false question: the options "正确", "错误", the answer one of them. Returns the chosen
// options, bit i for option i.
unsigned finishTrueFalse(
    const DraftQuestion& draft, const std::vector<QString>& options, RecognisedQuestion& question, Found& found)
{
    const DraftAnswer& answer = draft.answer;
    std::optional<bool> truth = answer.truth;
    if (!truth && !answer.unmatched && options.size() == 2 && (answer.letters == 1 || answer.letters == 2))
        truth = truthOf(options[answer.letters == 1 ? 0 : 1]);
    question.options = {trueText, falseText};
    if (truth) {
        const size_t chosen = *truth ? 0 : 1;
        question.answerShown = question.options[chosen];
        return 1u << chosen;
    }
    found.noAnswer = !answer.isGiven();
    found.outOfRange = answer.isGiven();
    question.answerShown = shownAnswer(answer);
    return 0;
}

// A choice question; returns the chosen options as finishTrueFalse does.
unsigned finishChoice(
    const DraftQuestion& draft, const std::vector<QString>& options, RecognisedQuestion& question, Found& found)
{
    const DraftAnswer& answer = draft.answer;
    question.options.reserve(options.size());
    for (const QString& option : options) {
        GbkCell cell = gbkCell(option, false);
        found.outsideGbk = found.outsideGbk || !cell.complete;
        found.missingOptions = found.missingOptions || option.isEmpty();
        question.options.push_back(std::move(cell.bytes));
    }
    found.noAnswer = !answer.isGiven();
    found.outOfRange = answer.unmatched || (answer.letters == 0 && answer.truth)
        || (!options.empty() && (answer.letters >> std::min<size_t>(options.size(), 8)) != 0);
    found.severalForSingle = draft.declaredType == QuestionType::single && std::popcount(answer.letters) > 1;
    found.tooMany = options.size() > optionBoxes;
    found.missingOptions = found.missingOptions || options.size() < 2;
    question.answerShown = shownAnswer(answer);
    return answer.letters; // a letter beyond the options chooses none
}

} // namespace

QString documentText(QStringView part)
{
    return QString::fromRawData(part.data(), part.size());
}

void appendLine(QString& text, QStringView line)
{
    line = trimmedView(line);
    if (line.isEmpty())
        return;
    if (text.isEmpty()) {
        text = documentText(line);
        return;
    }
    if (isNarrow(text.back().unicode()) && isNarrow(line.front().unicode()))
        text += u' ';
    text += line;
}

QString cellText(QStringView text)
{
    text = trimmedView(text);
    // Written in place: the cell is never longer than the text, and appending a character at a
    // time costs more than the rest of the work.
    QString cell(text.size(), Qt::Uninitialized);
    QChar* const start = cell.data();
    QChar* end = start;
    bool blank = false;
    bool lineBreak = false;
    for (const QChar c : text) {
        if (isBlank(c.unicode())) {
            blank = true;
            lineBreak = lineBreak || isLineBreak(c.unicode());
            continue;
        }
        // A line break inside a cell joins its lines as appendLine does.
        if (blank && (!lineBreak || (isNarrow(end[-1].unicode()) && isNarrow(c.unicode()))))
            *end++ = u' ';
        blank = false;
        lineBreak = false;
        *end++ = c;
    }
    cell.truncate(end - start);
    return cell;
}

QString cellText(const QString& text)
{
    return isCellAlready(text) ? text : cellText(QStringView(text));
}

bool isQuestion(const DraftQuestion& draft)
{
    return draft.fromTable || !draft.options.empty() || draft.answer.isGiven() || draft.declaredType;
}

RecognisedQuestion finishQuestion(const DraftQuestion& draft)
{
    QString stem = cellText(draft.stem);
    std::vector<QString> options;
    options.reserve(draft.options.size());
    for (const QString& option : draft.options)
        options.push_back(cellText(option));
    const auto truthOfOption = [&](size_t i) { return truthOf(options[i]); };
    const bool truthPair
        = options.size() == 2 && truthOfOption(0) && truthOfOption(1) && *truthOfOption(0) != *truthOfOption(1);
    const bool trueFalse
        = truthPair || (options.empty() && (draft.answer.truth || draft.declaredType == QuestionType::trueFalse));

    RecognisedQuestion question;
    Found found;
    unsigned chosen = 0;
    if (trueFalse) {
        // The mark in the stem's brackets gives the answer away, also where an answer line gives it.
        takeTruthMark(stem);
        chosen = finishTrueFalse(draft, options, question, found);
    } else {
        chosen = finishChoice(draft, options, question, found);
    }

    GbkCell stemCell = gbkCell(stem, true);
    found.outsideGbk = found.outsideGbk || !stemCell.complete;
    found.emptyQuestion = stem.isEmpty();
    question.stem = std::move(stemCell.bytes);
    question.row.question = question.stem;
    for (size_t i = 0; i < question.options.size(); ++i)
        question.row.options.append(i == 0 ? std::string_view() : optionSeparator).append(question.options[i]);
    for (size_t i = 0, pieces = 0; i < question.options.size() && i < 8; ++i) {
        if (chosen & (1u << i))
            question.row.answer.append(pieces++ == 0 ? "" : "|").append(question.options[i]);
    }
    question.type = questionTypeOf(question.row);
    question.problems = found.problems();
    return question;
}

} // namespace lunvexa
