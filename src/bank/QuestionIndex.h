#pragma once

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace lunvexa {

// Lines by their question, for the capture's test whether a question is held: a hash table of
// line numbers with open addressing, four bytes a slot and at most every other slot taken. It
// never changes once built, as the lines it indexes (an imported bank's) do not.
class QuestionIndex final
{
    Q_DISABLE_COPY_MOVE(QuestionIndex)

public:
    // The question of a line; a view that stays valid as long as the index is used.
    using QuestionOf = std::function<std::string_view(size_t line)>;

    // Indexes the lines 0 to lineCount - 1 by their question.
    QuestionIndex(size_t lineCount, QuestionOf questionOf);

    static size_t hashOf(std::string_view question);
    // Whether some line whose question equals the text (hashOf(question) is the hash) is one the
    // test accepts; every such line is tried until one is.
    bool holds(std::string_view question, size_t hash, const std::function<bool(size_t line)>& accept) const;

private:
    const QuestionOf m_questionOf;
    std::vector<std::uint32_t> m_slots; // a line number plus one, or 0 for an empty slot
    size_t m_mask = 0;
};

} // namespace lunvexa
