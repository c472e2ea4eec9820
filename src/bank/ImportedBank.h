#pragma once

#include "LineCells.h"
#include "RowView.h"

#include <QtGlobal>

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace lunvexa {

class QuestionIndex;

// The text of one imported bank, in one buffer, and its lines as offsets into it (LineCells.h):
// the bank file's bytes, or the GBK text of a bank read as UTF-8. It never changes once built, so
// every table that shows its lines shares it, and views into it stay valid while it is held.
class ImportedBank final
{
    Q_DISABLE_COPY_MOVE(ImportedBank)

public:
    ImportedBank(std::unique_ptr<char[]> bytes, size_t size, std::vector<LineCells> lines);
    ~ImportedBank();

    std::string_view text() const { return {m_bytes.get(), m_size}; }
    size_t lineCount() const { return m_lines.size(); }
    // The lines there is room for: the reading reserves room judged from the first lines.
    size_t lineCapacity() const { return m_lines.capacity(); }
    const LineCells& lineCells(size_t line) const { return m_lines[line]; }
    // The line's fields, numbered by its position.
    RowView row(size_t line) const;
    // Whether the text's last character is a lead byte without its second byte: then the cell
    // that ends there is not written back as it stands.
    bool endsInLoneLeadByte() const { return m_endsInLoneLeadByte; }

    // The lines by their question, built on first use on the thread that asks first.
    const QuestionIndex& questionIndex() const;

private:
    std::unique_ptr<char[]> m_bytes;
    size_t m_size;
    std::vector<LineCells> m_lines;
    bool m_endsInLoneLeadByte;
    mutable std::once_flag m_indexBuilt;
    mutable std::unique_ptr<QuestionIndex> m_index;
};

} // namespace lunvexa
