/*
 * Builds the table once with linear probing from each question's hash, and a lookup walks that
 * same chain until an empty slot.
 */
#include "QuestionIndex.h"

#include <algorithm>
#include <bit>

namespace lunvexa {

QuestionIndex::QuestionIndex(size_t lineCount, QuestionOf questionOf)
    : m_questionOf(std::move(questionOf))
{
    // Twice the lines, at least 2, rounded up to a power of two, so the mask works and an empty
    // slot ends every chain: 3 lines get 8 slots.
    m_slots.assign(std::bit_ceil(std::max<size_t>(2 * lineCount, 2)), 0);
    m_mask = m_slots.size() - 1;
    for (size_t line = 0; line < lineCount; ++line) {
        size_t slot = hashOf(m_questionOf(line)) & m_mask;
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
        if (m_questionOf(line) == question && accept(line))
            return true;
    }
    return false;
}

} // namespace lunvexa
