#include "QuestionScan.h"

#include <utility>

namespace lunvexa {

namespace {

constexpr size_t optionLetters = 8;

bool endsInlineStem(char16_t c)
{
    return isBlank(c) || isOneOf(c, closingBrackets);
}

// Where options start inside a line of stem text ("……（ ） A.冷却 B.隔离"): an "A" marker after a
// blank or a closing bracket, with text after it and a "B" marker later on the line; -1 for none.
// "由A、B、C三方" or "维生素A." stay stem text.
qsizetype inlineOptionsStart(QStringView text)
{
    qsizetype a = findOptionMarker(text, 0, 0);
    while (a > 0 && !endsInlineStem(text[a - 1].unicode()))
        a = findOptionMarker(text, a + 1, 0);
    if (a < 0)
        return -1;
    const qsizetype textStart = optionMarkerAt(text, a)->end;
    const qsizetype b = findOptionMarker(text, textStart, 1);
    if (b < 0 || trimmedView(text.sliced(textStart, b - textStart)).isEmpty())
        return -1;
    return a;
}

} // namespace

void QuestionScan::read(QStringView text)
{
    for (qsizetype pos = 0; pos < text.size();) {
        const qsizetype end = lineEndFrom(text, pos);
        const QStringView line = text.sliced(pos, end - pos);
        if (!m_table) {
            readLine(line);
            pos = nextLineStart(text, end);
        } else if (const auto header = tableHeaderAt(trimmedView(line))) {
            m_table = header; // a later header row (the next sheet) maps the columns anew
            pos = nextLineStart(text, end);
        } else if (auto question = tableRowQuestion(readTableRecord(text, pos, m_table->commaSeparated), *m_table)) {
            m_drafts.push_back(std::move(*question));
        }
    }
    closeOpenQuestion();
}

void QuestionScan::readLine(QStringView line)
{
    line = trimmedView(line);
    if (line.isEmpty())
        return;
    if (std::exchange(m_answerOnNextLine, false)) {
        // "【答案】" alone, then the answer on a line of its own; anything else makes it a heading.
        if (const auto answer = readAnswer(line); answer && answerKeyEntries(line).empty()) {
            openDraft().answer = *answer;
            answered();
            return;
        }
        closeOpenQuestion();
    }
    if (const auto header = tableHeaderAt(line)) {
        closeOpenQuestion();
        m_table = header;
        return;
    }
    if (const std::vector<AnswerKeyEntry> entries = answerKeyEntries(line); !entries.empty()) {
        closeOpenQuestion();
        applyAnswerKey(entries);
        return;
    }
    if (const auto heading = headingAt(line)) {
        closeOpenQuestion();
        m_declaredType = *heading;
        return;
    }
    if (const auto label = lineLabelAt(line)) {
        if (label->kind == LabelKind::answer)
            readAnswerLabel(label->rest);
        else if (label->kind == LabelKind::answerKeyHeading)
            closeOpenQuestion();
        else if (m_open)
            m_open->phase = Phase::closed; // an explanation, to the next question
        return;
    }
    if (const auto number = questionNumberAt(line)) {
        const QStringView text = line.sliced(number->textStart);
        if (const auto heading = headingAt(text); heading && *heading) {
            closeOpenQuestion(); // "1、单选题"
            m_declaredType = *heading;
        } else if (m_open && m_open->phase == Phase::stem && m_open->form != number->form
            && number->number == m_open->items + 1 && !openDraft().answer.isGiven()) {
            ++m_open->items; // an item of the stem: "(1)" under "1."
            addStemText(line);
        } else {
            closeOpenQuestion();
            startQuestion(number->number, number->form, text);
        }
        return;
    }
    if (!m_open || m_open->phase == Phase::closed)
        return; // a document's own text, or an explanation's further lines
    const auto marker = optionMarkerAt(line, 0);
    const bool nextOption = marker && marker->letter == int(openDraft().options.size());
    if (m_open->phase != Phase::answered || (m_open->optionsMayFollow && nextOption))
        addText(line);
}

void QuestionScan::addText(QStringView text)
{
    // An answer at the end of the line: "安全帽可以不系下颏带。  答案：错", "A.冷却 B.隔离  答案：B".
    std::optional<LineLabel> answer;
    qsizetype searchFrom = 0;
    qsizetype answerAt = inlineAnswerLabel(text, searchFrom);
    for (; answerAt >= 0; answerAt = inlineAnswerLabel(text, searchFrom)) {
        answer = lineLabelAt(text.sliced(answerAt));
        if (answer && answer->kind == LabelKind::answer && readAnswer(answer->rest))
            break;
    }
    const QStringView before = answerAt < 0 ? text : text.sliced(0, answerAt);
    const auto marker = optionMarkerAt(before, 0);
    if (m_open->phase != Phase::stem || (marker && marker->letter == 0))
        addOptionText(before);
    else
        addStemText(before);
    if (answerAt >= 0)
        readAnswerLabel(answer->rest);
}

void QuestionScan::readAnswerLabel(QStringView answer)
{
    if (answer.isEmpty()) {
        // "答案：" alone: the answer on the next line, or the heading of an answer key.
        m_answerOnNextLine = m_open && m_open->phase != Phase::closed && !openDraft().answer.isGiven();
        if (!m_answerOnNextLine)
            closeOpenQuestion();
        return;
    }
    if (const std::vector<AnswerKeyEntry> entries = answerKeyEntries(answer); !entries.empty()) {
        closeOpenQuestion();
        applyAnswerKey(entries);
        return;
    }
    if (!m_open)
        return;
    // The first answer line counts; one that cannot be read leaves the question without an answer.
    if (!openDraft().answer.isGiven())
        openDraft().answer = readAnswer(answer).value_or(DraftAnswer {});
    answered();
}

void QuestionScan::answered()
{
    if (m_open->phase != Phase::closed) {
        m_open->optionsMayFollow = openDraft().options.empty();
        m_open->phase = Phase::answered;
    }
}

void QuestionScan::startQuestion(long long number, NumberForm form, QStringView text)
{
    DraftQuestion draft;
    draft.declaredType = m_declaredType;
    m_drafts.push_back(std::move(draft));
    m_open = OpenQuestion {m_drafts.size() - 1, number, form, Phase::stem};
    addText(text);
}

void QuestionScan::addStemText(QStringView text)
{
    const qsizetype options = inlineOptionsStart(text);
    appendLine(openDraft().stem, options < 0 ? text : text.sliced(0, options));
    if (options >= 0)
        addOptionText(text.sliced(options));
}

void QuestionScan::addOptionText(QStringView text)
{
    if (m_open->phase == Phase::stem)
        m_open->phase = Phase::options;
    std::vector<QString>& options = openDraft().options;
    if (options.empty())
        options.reserve(4); // as most questions have: growing one at a time would allocate three times
    // Text before the next option's marker continues the option before it.
    qsizetype marker = options.size() < optionLetters ? findOptionMarker(text, 0, int(options.size())) : -1;
    if (!options.empty())
        appendLine(options.back(), marker < 0 ? text : text.sliced(0, marker));
    while (marker >= 0) {
        const qsizetype start = optionMarkerAt(text, marker)->end;
        const size_t letter = options.size() + 1;
        marker = letter < optionLetters ? findOptionMarker(text, start, int(letter)) : -1;
        options.push_back(documentText(trimmedView(text.sliced(start, (marker < 0 ? text.size() : marker) - start))));
    }
}

void QuestionScan::closeOpenQuestion()
{
    if (!m_open)
        return;
    DraftQuestion& draft = openDraft();
    if (!draft.answer.isGiven()) {
        if (const auto answer = takeBracketAnswer(draft.stem, !draft.options.empty()))
            draft.answer = *answer;
    }
    if (!draft.answer.isGiven()) {
        auto& waiting = draft.options.empty() ? m_waitingWithoutOptions : m_waitingWithOptions;
        waiting[m_open->number].drafts.push_back(m_open->draft);
    }
    m_open.reset();
}

void QuestionScan::applyAnswerKey(const std::vector<AnswerKeyEntry>& entries)
{
    const auto take = [](std::unordered_map<long long, Waiting>& waiting, long long number) -> std::optional<size_t> {
        const auto found = waiting.find(number);
        if (found == waiting.end() || found->second.next == found->second.drafts.size())
            return std::nullopt;
        return found->second.drafts[found->second.next++];
    };
    for (const AnswerKeyEntry& entry : entries) {
        std::optional<size_t> draft;
        if (entry.answer.truth)
            draft = take(m_waitingWithoutOptions, entry.number);
        if (!draft)
            draft = take(m_waitingWithOptions, entry.number);
        if (draft)
            m_drafts[*draft].answer = entry.answer;
    }
}

} // namespace lunvexa
