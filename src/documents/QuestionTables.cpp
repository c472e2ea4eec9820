/*
 * Reads questions laid out as table rows. tableHeaderAt maps column indexes from a header row.
 * readTableRecord splits one TAB or CSV record, where quoted CSV fields may span line breaks, and
 * moves the position to the next record. tableRowQuestion builds a draft from the mapped cells,
 * with tableAnswer choosing how its answer cell reads. isBankLayout tests a whole text for the
 * bank's three-column lines, and bankLineQuestion reads one such line.
 */
#include "QuestionTables.h"

#include <QList>

namespace lunvexa {

namespace {

// The separator between options in the bank layout's middle column.
const QString fiveSpaces = QStringLiteral("     ");

QString withoutBlanks(QStringView text)
{
    // Sized to the input, filled only with non-blank characters, then cut to what was written: a
    // four-unit cell with one blank ends three units long.
    QString name(text.size(), Qt::Uninitialized); // written in place, as cellText does
    QChar* end = name.data();
    for (const QChar c : text) {
        if (!isBlank(c.unicode()))
            *end++ = c;
    }
    name.truncate(end - name.data());
    return name;
}

// The option letter a header cell names: "选项A" or "A", -1 for none.
int optionColumnLetter(QStringView name)
{
    // "选项C" loses its two-unit prefix and "C" keeps its form; either must then be exactly one unit
    // long to name a letter.
    if (name.startsWith(u"选项"))
        name = name.sliced(2);
    return name.size() == 1 ? optionLetterOf(name.front().unicode()) : -1;
}

// The options' texts as cells hold them, to find an answer's texts among.
std::vector<QString> optionCells(const std::vector<QString>& options)
{
    std::vector<QString> cells;
    // Only the first eight options are compared, one for each letter bit, so a ninth option's text
    // never matches.
    for (size_t i = 0; i < options.size() && i < 8; ++i)
        cells.push_back(cellText(options[i]));
    return cells;
}

// The option whose text the answer text is, as a letter bit; 0 for none.
unsigned optionBitOf(QStringView text, const std::vector<QString>& optionCells)
{
    for (size_t i = 0; i < optionCells.size(); ++i) {
        // The first match wins, so two equal option texts resolve to the earlier letter.
        if (optionCells[i] == text)
            return 1u << i;
    }
    return 0;
}

// An answer given as option texts, several joined by "|".
DraftAnswer answerFromTexts(QStringView text, const std::vector<QString>& options)
{
    const std::vector<QString> cells = optionCells(options);
    DraftAnswer answer;
    // Each piece is compared after cellText, and empty pieces are skipped. With options 冷却, 隔离 and
    // 通风, "冷却|隔离" gives bits 0b011. "冷却|加热" gives 0b001, marked unmatched, with the whole text
    // kept.
    for (const QStringView piece : text.split(u'|')) {
        const QString wanted = cellText(piece);
        if (wanted.isEmpty())
            continue;
        const unsigned bit = optionBitOf(wanted, cells);
        answer.letters |= bit;
        answer.unmatched = answer.unmatched || bit == 0;
    }
    if (answer.unmatched)
        answer.text = text.toString();
    return answer;
}

// A table's answer: the text of one option, letters, a true/false word, or option texts.
DraftAnswer tableAnswer(QStringView cell, const std::vector<QString>& options)
{
    const QString text = cellText(cell);
    if (text.isEmpty())
        return {};
    // A whole option text is tried before letters or true/false words, so an option whose text is
    // "对" is read as that option.
    if (const unsigned bit = optionBitOf(text, optionCells(options)))
        return letterAnswer(bit);
    if (const auto answer = readAnswer(text))
        return *answer;
    // Only a text that is neither one option nor a readable answer is split on "|".
    return answerFromTexts(text, options);
}

void readCsvField(QStringView text, qsizetype& pos, QString& cell)
{
    // The caller calls this only at a quote that opens a field. A doubled quote adds one quote,
    // and line breaks inside the quotes are kept. Text after the closing quote is appended by the
    // caller's loop. An unclosed quote runs to the end of the text.
    ++pos; // the opening quote
    while (pos < text.size()) {
        if (text[pos] != u'"') {
            cell += text[pos++];
        } else if (pos + 1 < text.size() && text[pos + 1] == u'"') {
            cell += u'"';
            pos += 2;
        } else {
            ++pos;
            return;
        }
    }
}

} // namespace

std::optional<TableColumns> tableHeaderAt(QStringView line)
{
    // A line without the word "答案" cannot name an answer column, so it is refused before being
    // split.
    if (indexOfWord(line, u"答案") < 0)
        return std::nullopt;
    TableColumns columns;
    // One TAB anywhere makes the whole header, and the rows after it, TAB-separated.
    columns.commaSeparated = !line.contains(u'\t');
    // A header has two cells at least, the question's and the answer's: a line without a separator
    // ("答案：B") is none, told without splitting it.
    if (columns.commaSeparated && !line.contains(u','))
        return std::nullopt;
    qsizetype pos = 0;
    const std::vector<QString> cells = readTableRecord(line, pos, columns.commaSeparated);
    for (qsizetype column = 0; column < static_cast<qsizetype>(cells.size()); ++column) {
        const QString name = withoutBlanks(cells[static_cast<size_t>(column)]);
        qsizetype* found = nullptr;
        if (name == u"题干" || name == u"题目")
            found = &columns.stem;
        else if (name == u"题型")
            found = &columns.type;
        else if (name == u"答案" || name == u"正确答案")
            found = &columns.answer;
        else if (const int letter = optionColumnLetter(name); letter >= 0)
            found = &columns.options[static_cast<size_t>(letter)];
        // When a name repeats, the first column with it wins.
        if (found && *found < 0)
            *found = column;
    }
    // A header must name both a question column and an answer column, or it is no header.
    if (columns.stem < 0 || columns.answer < 0)
        return std::nullopt;
    return columns;
}

std::vector<QString> readTableRecord(QStringView text, qsizetype& pos, bool commaSeparated)
{
    const QChar separator = commaSeparated ? u',' : u'\t';
    // The record starts with one empty cell, so an empty line yields one empty cell and "a,,b"
    // yields three cells.
    std::vector<QString> cells(1);
    bool fieldStart = true;
    // Line breaks inside quoted fields never reach this test, because readCsvField consumes them.
    while (pos < text.size() && !isLineBreak(text[pos].unicode())) {
        const QChar c = text[pos];
        if (commaSeparated && fieldStart && c == u'"') {
            readCsvField(text, pos, cells.back());
            fieldStart = false;
        } else if (c == separator) {
            cells.emplace_back();
            fieldStart = true;
            ++pos;
        } else {
            // The text up to the next separator, in one piece: appending a character at a time
            // cost most of the time spent on a spreadsheet's rows.
            qsizetype end = pos + 1;
            while (end < text.size() && text[end] != separator && !isLineBreak(text[end].unicode()))
                ++end;
            cells.back() += text.sliced(pos, end - pos);
            fieldStart = false;
            pos = end;
        }
    }
    // The position moves past the record's line break, ready for the next record.
    pos = nextLineStart(text, pos);
    return cells;
}

std::optional<DraftQuestion> tableRowQuestion(const std::vector<QString>& cells, const TableColumns& columns)
{
    const auto cell = [&](qsizetype column) -> QStringView {
        // An unmapped column, or one beyond a short row's cells, reads as empty.
        return column >= 0 && column < static_cast<qsizetype>(cells.size()) ? QStringView(cells[size_t(column)])
                                                                            : QStringView();
    };
    DraftQuestion draft;
    draft.fromTable = true;
    draft.stem = cell(columns.stem).toString();
    size_t optionCount = 0;
    // The options are cut after the last non-empty one. With A and C filled and B empty, the count
    // is 3 and B stays empty.
    for (size_t letter = 0; letter < columns.options.size(); ++letter) {
        draft.options.push_back(cell(columns.options[letter]).toString());
        if (!trimmedView(draft.options.back()).isEmpty())
            optionCount = letter + 1;
    }
    draft.options.resize(optionCount);
    const QStringView type = cell(columns.type);
    const QStringView answer = cell(columns.answer);
    // A row is skipped only when every read column is blank; a row with a type alone is still a
    // question.
    if (trimmedView(draft.stem).isEmpty() && optionCount == 0 && trimmedView(type).isEmpty()
        && trimmedView(answer).isEmpty())
        return std::nullopt;
    draft.declaredType = typeNamedBy(type);
    draft.answer = tableAnswer(answer, draft.options);
    return draft;
}

bool isBankLayout(QStringView text)
{
    bool anyLine = false;
    for (qsizetype pos = 0; pos < text.size();) {
        const qsizetype end = lineEndFrom(text, pos);
        const QStringView line = text.sliced(pos, end - pos);
        pos = nextLineStart(text, end);
        if (trimmedView(line).isEmpty())
            continue;
        // A bank line has exactly two commas and five spaces between them: "q,a     b,a" passes,
        // while "q,a,b,c" or "q,a,b" fails.
        const qsizetype first = line.indexOf(u',');
        const qsizetype second = line.indexOf(u',', first + 1);
        if (first < 0 || second < 0 || line.indexOf(u',', second + 1) >= 0
            || !line.sliced(first + 1, second - first - 1).contains(fiveSpaces))
            return false;
        anyLine = true;
    }
    // A text made only of blank lines is not a bank layout.
    return anyLine;
}

std::optional<DraftQuestion> bankLineQuestion(QStringView line)
{
    if (trimmedView(line).isEmpty())
        return std::nullopt;
    // Both commas exist, because isBankLayout has checked every line before this is called.
    const qsizetype first = line.indexOf(u',');
    const qsizetype second = line.indexOf(u',', first + 1);
    DraftQuestion draft;
    draft.fromTable = true;
    draft.stem = line.sliced(0, first).toString();
    QList<QStringView> options = line.sliced(first + 1, second - first - 1).split(fiveSpaces);
    // A trailing separator leaves an empty last piece that is dropped: "a     b     " gives a and
    // b.
    if (!options.isEmpty() && options.back().isEmpty())
        options.removeLast();
    for (const QStringView option : options)
        draft.options.push_back(option.toString());
    draft.answer = answerFromTexts(line.sliced(second + 1), draft.options);
    return draft;
}

} // namespace lunvexa
