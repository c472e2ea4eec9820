#pragma once

#include <cstddef>
#include <cstdint>

namespace lunvexa {

// Where one line of a bank's text keeps the three fields a row takes from it, as offsets into the
// text: the line's start and the ends of the question, the options and the answer. The options
// start one byte (the ",") after the question's end and the answer one byte after the options'
// end; a field the line lacks ends where the one before it ends, so it is empty. Each offset takes
// 40 bits: 20 bytes a row for any text a computer's memory holds.
class LineCells final
{
public:
    static constexpr std::uint64_t maxOffset = (std::uint64_t {1} << 40) - 1;

    LineCells(std::uint64_t begin, std::uint64_t questionEnd, std::uint64_t optionsEnd, std::uint64_t answerEnd)
        : m_low {low(begin), low(questionEnd), low(optionsEnd), low(answerEnd)}
        , m_high {high(begin), high(questionEnd), high(optionsEnd), high(answerEnd)}
    {
    }

    size_t begin() const { return offset(0); }
    size_t questionEnd() const { return offset(1); }
    size_t optionsEnd() const { return offset(2); }
    size_t answerEnd() const { return offset(3); }

    size_t optionsBegin() const { return hasOptions() ? questionEnd() + 1 : questionEnd(); }
    size_t answerBegin() const { return hasAnswer() ? optionsEnd() + 1 : optionsEnd(); }
    // Whether the line had the field: a line "q," has options, empty ones.
    bool hasOptions() const { return optionsEnd() > questionEnd(); }
    bool hasAnswer() const { return answerEnd() > optionsEnd(); }
    // An empty line has no field at all, and so no number.
    bool isEmpty() const { return answerEnd() == begin(); }

private:
    static std::uint32_t low(std::uint64_t offset) { return static_cast<std::uint32_t>(offset); }
    static std::uint8_t high(std::uint64_t offset) { return static_cast<std::uint8_t>(offset >> 32); }
    size_t offset(int i) const { return static_cast<size_t>(std::uint64_t {m_high[i]} << 32 | m_low[i]); }

    std::uint32_t m_low[4];
    std::uint8_t m_high[4];
};

static_assert(sizeof(LineCells) == 20);

} // namespace lunvexa
