#include "BankFileText.h"

#include "BankLineScan.h"
#include "RowStore.h"

#include "common/TextPrimitives.h"

#include <algorithm>

namespace lunvexa {

namespace {

constexpr std::string_view fieldDelimiter = ",";
// Progress is counted every so many rows: asking the clock for every row would cost more than
// writing most rows.
constexpr size_t progressStep = 4096;

// Whether a cell holds bytes that would not read back in place. A byte below 0x80 is never a
// lead byte, so a character starts right after it: the bytes of 0x80 and above at the end pair
// up from there, and an odd count leaves a lead byte without its second byte.
bool needsRewriting(std::string_view cell)
{
    if (cell.find_first_of(std::string_view(",\r\0\x1A", 4)) != std::string_view::npos)
        return true;
    const auto lastSingle = std::find_if(cell.rbegin(), cell.rend(), [](char c) { return !isLeadByte(c); });
    return (lastSingle - cell.rbegin()) % 2 == 1;
}

// A cell as the reader will see it again (see bankFileText).
void appendCell(std::string& text, std::string_view cell)
{
    if (!needsRewriting(cell)) {
        text += cell;
        return;
    }
    for (size_t i = 0; i < cell.size();) {
        const char c = cell[i];
        if (isLeadByte(c)) {
            if (i + 1 < cell.size() && cell[i + 1] != '\0') {
                text += cell.substr(i, 2);
                i += 2;
                continue;
            }
            text += '?'; // half a character: the next byte would become its second byte
        } else if (c == ',') {
            text += "，";
        } else if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') {
            text += ' ';
            ++i;
        } else if (c == '\0' || c == '\x1A') {
            text += '?'; // would end the bank's text here
        } else {
            text += c;
        }
        ++i;
    }
}

void appendRow(std::string& text, std::string_view question, std::string_view options, std::string_view answer)
{
    appendCell(text, question);
    text += fieldDelimiter;
    appendCell(text, options);
    text += fieldDelimiter;
    appendCell(text, answer);
    text += bankLineEnd;
}

// A line read from a bank holds no "," or CR LF at a character start in its fields, nor an end
// byte, and a field ends before a separator that no lead byte took: only a field that ends the
// text may end in half a character.
bool writtenAsItStands(const ImportedBank& bank, const LineCells& cells)
{
    return !(bank.endsInLoneLeadByte() && cells.answerEnd() == bank.text().size());
}

// What follows the line's fields when it is written: the commas of the fields it lacks, and the
// line end.
std::string_view lineEndFor(const LineCells& cells)
{
    if (!cells.hasOptions())
        return ",,\r\n";
    return cells.hasAnswer() ? bankLineEnd : ",\r\n";
}

void reportProgress(const ProgressCallback& progress, size_t done)
{
    if (progress && done % progressStep == 0)
        progress(static_cast<long long>(done));
}

} // namespace

std::string_view bankText(std::string_view content)
{
    BankLineScan scan(false);
    scan.finish(content.data(), content.size());
    return content.substr(0, *scan.textEnd());
}

BankFileBytes::BankFileBytes(const RowStore& rows, const ProgressCallback& progress)
    : m_bank(rows.bank())
{
    for (size_t row = 0; row < rows.size();) {
        const std::optional<size_t> line = rows.lineAt(row);
        if (line && writtenAsItStands(*m_bank, m_bank->lineCells(*line))) {
            const LineCells& cells = m_bank->lineCells(*line);
            const std::string_view text = m_bank->text();
            addWritten();
            add(text.substr(cells.begin(), cells.answerEnd() - cells.begin()));
            // The line's own line end, when it is the one written, lets the next line join the piece.
            const std::string_view lineEnd = lineEndFor(cells);
            const std::string_view after = text.substr(cells.answerEnd(), lineEnd.size());
            add(after == lineEnd ? after : lineEnd);
        } else {
            const RowView view = rows.view(row);
            appendRow(m_writing, view.question, view.options, view.answer);
        }
        reportProgress(progress, ++row);
    }
    addWritten();
}

std::string BankFileBytes::text() const
{
    size_t size = 0;
    for (const std::string_view piece : m_pieces)
        size += piece.size();
    std::string joined;
    joined.reserve(size);
    for (const std::string_view piece : m_pieces)
        joined += piece;
    return joined;
}

void BankFileBytes::add(std::string_view piece)
{
    if (piece.empty())
        return;
    if (!m_pieces.empty() && m_pieces.back().data() + m_pieces.back().size() == piece.data())
        m_pieces.back() = std::string_view(m_pieces.back().data(), m_pieces.back().size() + piece.size());
    else
        m_pieces.push_back(piece);
}

void BankFileBytes::addWritten()
{
    add(m_written.add(std::move(m_writing)));
    m_writing.clear();
}

std::string bankFileText(std::span<const QuestionRow> rows, const ProgressCallback& progress)
{
    size_t size = 0;
    for (const QuestionRow& row : rows)
        size += row.question.size() + row.options.size() + row.answer.size() + 2 + bankLineEnd.size();
    std::string text;
    text.reserve(size);
    for (size_t done = 0; done < rows.size();) {
        const QuestionRow& row = rows[done];
        appendRow(text, row.question, row.options, row.answer);
        reportProgress(progress, ++done);
    }
    return text;
}

} // namespace lunvexa
