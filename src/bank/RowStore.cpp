/*
 * Builds and edits the row references of a RowStore: each row is one 32-bit reference that either
 * names a line of the shared bank by its index or, with the top bit set, indexes the store's own
 * cells, whose views point into blocks the arena keeps alive. The constructors fill the references
 * from a bank or copy rows into one arena block. append, select and setCell keep that split and
 * share the arena's blocks, so only converted numbers and changed cells add new text.
 */
#include "RowStore.h"

#include <numeric>
#include <stdexcept>

namespace lunvexa {

namespace {

// A table addresses its rows by int, and a row's reference spares its top bit.
void checkRowCount(size_t rows)
{
    if (rows >= (size_t {1} << 31))
        throw std::length_error("too many rows for a table");
}

} // namespace

RowStore::RowStore(std::shared_ptr<const ImportedBank> bank)
    : m_bank(std::move(bank))
{
    checkRowCount(m_bank->lineCount());
    // Line i gets reference i, so every row starts out as its own line of the bank.
    m_refs.resize(m_bank->lineCount());
    std::iota(m_refs.begin(), m_refs.end(), std::uint32_t {0});
}

RowStore::RowStore(std::span<const QuestionRow> rows)
{
    checkRowCount(rows.size());
    std::string bytes;
    size_t size = 0;
    for (const QuestionRow& row : rows)
        size += row.number.size() + row.question.size() + row.options.size() + row.answer.size();
    // The first pass sizes the string, so the appends never reallocate and the whole batch costs a
    // single arena block.
    bytes.reserve(size);
    for (const QuestionRow& row : rows)
        bytes.append(row.number).append(row.question).append(row.options).append(row.answer);
    // The views are cut only after the bytes sit in the arena, whose block never moves: rows
    // ("1","Q","AB","C") give block "1QABC" and views 0..1, 1..2, 2..4 and 4..5.
    const std::string_view block = m_arena.add(std::move(bytes));
    size_t at = 0;
    auto next = [&](const std::string& text) {
        const std::string_view view = block.substr(at, text.size());
        at += text.size();
        return view;
    };
    // The elements of a braced list are evaluated in order.
    for (const QuestionRow& row : rows)
        appendOwn({next(row.number), next(row.question), next(row.options), next(row.answer)});
}

RowView RowStore::view(size_t row) const
{
    const std::uint32_t ref = m_refs[row];
    if (!isOwn(ref))
        return m_bank->row(ref);
    const Cells& cells = m_cells[ref & ~ownCells];
    // Own cells keep their number as text, so lineNumber stays 0 and number() returns that text.
    return {cells.number, 0, cells.question, cells.options, cells.answer};
}

std::optional<size_t> RowStore::lineAt(size_t row) const
{
    const std::uint32_t ref = m_refs[row];
    if (isOwn(ref))
        return std::nullopt;
    return ref;
}

void RowStore::append(const RowStore& rows)
{
    checkRowCount(size() + rows.size());
    m_arena.share(rows.m_arena);
    // Line indexes mean the same line only within one bank; a source with no bank never counts as
    // the same one.
    const bool sameBank = rows.m_bank && rows.m_bank == m_bank;
    // The numbers of another bank's lines exist only as their positions: they are written out.
    std::string numbers;
    // The views can only be set once the whole string is in the arena, because its buffer still
    // moves while it grows.
    std::vector<std::pair<size_t, size_t>> numberEnds; // by row of own cells added: its number's end
    for (const std::uint32_t ref : rows.m_refs) {
        if (isOwn(ref)) {
            appendOwn(rows.m_cells[ref & ~ownCells]);
        } else if (sameBank) {
            m_refs.push_back(ref);
        } else {
            const RowView line = rows.m_bank->row(ref);
            numbers += line.number();
            numberEnds.emplace_back(m_cells.size(), numbers.size());
            appendOwn({{}, line.question, line.options, line.answer});
        }
    }
    if (numberEnds.empty())
        return;
    // The converted rows still view this other bank's question, options and answer, so its storage
    // must live as long as this arena.
    m_arena.keep(rows.m_bank);
    const std::string_view block = m_arena.add(std::move(numbers));
    size_t start = 0;
    // Numbers "12" and "7" give block "127" and ends 2 and 3, so the views are "12" and "7".
    for (const auto& [cells, end] : numberEnds) {
        m_cells[cells].number = block.substr(start, end - start);
        start = end;
    }
}

void RowStore::setCell(size_t row, RowField field, std::string text)
{
    std::uint32_t& ref = m_refs[row];
    if (!isOwn(ref)) {
        const RowView line = m_bank->row(ref);
        ref = ownCells | static_cast<std::uint32_t>(m_cells.size());
        m_cells.push_back({{}, line.question, line.options, line.answer});
        // The bank holds a line's number only as a position, so it is written out as text unless
        // that is the field being replaced.
        if (field != RowField::number)
            m_cells.back().number = m_arena.add(line.number());
    }
    Cells& cells = m_cells[ref & ~ownCells];
    // An empty text takes no block and gives an empty view.
    const std::string_view stored = m_arena.add(std::move(text));
    switch (field) {
    case RowField::number:
        cells.number = stored;
        break;
    case RowField::question:
        cells.question = stored;
        break;
    case RowField::options:
        cells.options = stored;
        break;
    case RowField::answer:
        cells.answer = stored;
        break;
    }
}

RowStore RowStore::select(std::span<const size_t> rows) const
{
    RowStore selected;
    selected.m_bank = m_bank;
    // Sharing the bank and the arena keeps both line references and the copied cell views valid in
    // the selection.
    selected.m_arena = m_arena;
    selected.m_refs.reserve(rows.size());
    for (const size_t row : rows) {
        const std::uint32_t ref = m_refs[row];
        if (isOwn(ref))
            selected.appendOwn(m_cells[ref & ~ownCells]);
        else
            selected.m_refs.push_back(ref);
    }
    return selected;
}

void RowStore::appendOwn(const Cells& cells)
{
    // The index is taken before the push, so it names the entry that is being added.
    m_refs.push_back(ownCells | static_cast<std::uint32_t>(m_cells.size()));
    m_cells.push_back(cells);
}

} // namespace lunvexa
