#include "QuestionIndex.h"

#include "ImportedBank.h"

#include <algorithm>
#include <bit>

namespace lunvexa {

QuestionIndex::QuestionIndex(const ImportedBank& bank)
    : m_bank(bank)
{
    const size_t lines = bank.lineCount();
    m_slots.assign(std::bit_ceil(std::max<size_t>(2 * lines, 2)), 0);
    m_mask = m_slots.size() - 1;
    for (size_t line = 0; line < lines; ++line) {
        size_t slot = hashOf(bank.row(line).question) & m_mask;
        while (m_slots[slot] != 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = static_cast<std::uint32_t>(line + 1);
    }
}

size_t QuestionIndex::hashOf(std::string_view question)
{
    return std::hash<std::string_view> {}(question);
}

bool QuestionIndex::holds(std::string_view question, size_t hash, const std::function<bool(size_t line)>& accept) const
{
    for (size_t slot = hash & m_mask; m_slots[slot] != 0; slot = (slot + 1) & m_mask) {
        const size_t line = m_slots[slot] - 1;
        if (m_bank.row(line).question == question && accept(line))
            return true;
    }
    return false;
}

} // namespace lunvexa
