#pragma once

#include "ImportedBank.h"
#include "RowView.h"
#include "TextArena.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lunvexa {

// The rows of a question table as views: lines of one imported bank, by their number, and rows of
// their own cells, whose bytes live in an arena (captured rows, rows appended one by one, and
// lines whose cell was changed). A row costs four bytes besides its line or its cells. Copying a
// store, or a selection of its rows, shares the bank and the arena's blocks: no text is copied.
class RowStore final
{
public:
    RowStore() = default;
    // Every line of the bank, in order.
    explicit RowStore(std::shared_ptr<const ImportedBank> bank);
    // The rows' texts copied into one block of the arena.
    explicit RowStore(std::span<const QuestionRow> rows);

    size_t size() const { return m_refs.size(); }
    RowView view(size_t row) const;
    const std::shared_ptr<const ImportedBank>& bank() const { return m_bank; }
    // The line of the bank the row shows, or nothing for a row of its own cells.
    std::optional<size_t> lineAt(size_t row) const;

    // Appends the other store's rows, sharing their storage: a line of the same bank stays a
    // line, a line of another bank becomes a row of its own cells.
    void append(const RowStore& rows);
    // A line gets cells of its own; its other cells keep pointing into the bank's text.
    void setCell(size_t row, RowField field, std::string text);
    // The rows at the indexes, in that order, sharing this store's storage.
    RowStore select(std::span<const size_t> rows) const;

private:
    struct Cells
    {
        std::string_view number;
        std::string_view question;
        std::string_view options;
        std::string_view answer;
    };
    // Set in a row's reference for a row of its own cells; the rest indexes m_cells.
    static constexpr std::uint32_t ownCells = std::uint32_t {1} << 31;

    static bool isOwn(std::uint32_t ref) { return (ref & ownCells) != 0; }
    void appendOwn(const Cells& cells);

    std::shared_ptr<const ImportedBank> m_bank;
    std::vector<std::uint32_t> m_refs; // one per row: a line of m_bank, or ownCells | an index of m_cells
    std::vector<Cells> m_cells;
    TextArena m_arena; // the blocks that m_cells point into
};

} // namespace lunvexa
