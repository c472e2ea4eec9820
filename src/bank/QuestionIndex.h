#pragma once

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace lunvexa {

class ImportedBank;

// The lines of an imported bank by their question, for the capture's test whether a question is
// held: a hash table of line numbers with open addressing, four bytes a slot and at most every
// other slot taken. It never changes once built, as the bank does not.
class QuestionIndex final
{
    Q_DISABLE_COPY_MOVE(QuestionIndex)

public:
    explicit QuestionIndex(const ImportedBank& bank);

    static size_t hashOf(std::string_view question);
    // Whether some line whose question equals the text (hashOf(question) is the hash) is one the
    // test accepts.
    bool holds(std::string_view question, size_t hash, const std::function<bool(size_t line)>& accept) const;

private:
    const ImportedBank& m_bank;
    std::vector<std::uint32_t> m_slots; // a line number plus one, or 0 for an empty slot
    size_t m_mask = 0;
};

} // namespace lunvexa
