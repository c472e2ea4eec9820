/*
 * Encodes one exam change as a fixed ten-byte record and decodes it again, then checks it against
 * an exam and makes it. toBytes and fromBytes share one little-endian layout: kind, question,
 * value, time left. applyTo checks the time first and sets it for every kind, so any accepted
 * change leaves the exam at that time.
 */
#include "ExamChange.h"

#include "ExamProgress.h"

namespace lunvexa {

namespace {

// Kind, question, value and time left, in that order and of these widths.
constexpr std::size_t changeSize = 1 + 4 + 1 + 4;
// Five bits, one for each of boxes 1 to 5.
constexpr int allTicks = 0b11111;

// Writes the low sizeof(Number) bytes, lowest first: the int32 3 becomes 03 00 00 00.
template <typename Number> void append(std::string& bytes, Number number)
{
    auto bits = static_cast<std::uint64_t>(number);
    for (std::size_t i = 0; i < sizeof(Number); ++i, bits >>= 8)
        bytes.push_back(static_cast<char>(bits & 0xFF));
}

// Little-endian, as append writes it.
template <typename Number> Number take(std::string_view bytes, std::size_t& at)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(Number); ++i)
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    at += sizeof(Number);
    return static_cast<Number>(bits);
}

} // namespace

std::string ExamChange::toBytes() const
{
    std::string bytes;
    append(bytes, static_cast<std::uint8_t>(kind));
    append(bytes, static_cast<std::int32_t>(question));
    append(bytes, static_cast<std::uint8_t>(value));
    // The longest exam has 36,000,000 milliseconds.
    append(bytes, static_cast<std::int32_t>(timeLeftMs));
    return bytes;
}

std::optional<ExamChange> ExamChange::fromBytes(std::string_view bytes)
{
    if (bytes.size() != changeSize)
        return std::nullopt;
    std::size_t at = 0;
    ExamChange change;
    const auto kind = take<std::uint8_t>(bytes, at);
    // Kinds 1 to 4 are accepted; 0 and anything above time are rejected.
    if (kind < static_cast<std::uint8_t>(Kind::ticks) || kind > static_cast<std::uint8_t>(Kind::time))
        return std::nullopt;
    change.kind = static_cast<Kind>(kind);
    change.question = take<std::int32_t>(bytes, at);
    change.value = take<std::uint8_t>(bytes, at);
    change.timeLeftMs = take<std::int32_t>(bytes, at);
    return change;
}

bool ExamChange::applyTo(ExamProgress& progress) const
{
    // Checked before the kind, so a bad time rejects every kind, the time-only one included.
    if (timeLeftMs < 0 || timeLeftMs > progress.settings.limitMs())
        return false;
    const bool aQuestion = question >= 0 && question < static_cast<int>(progress.questions.size());
    switch (kind) {
    case Kind::ticks:
        // Example: 0b00101 ticks boxes 1 and 3; 0b100000 asks for a sixth box and is rejected.
        if (!aQuestion || value < 0 || value > allTicks)
            return false;
        progress.questions[static_cast<size_t>(question)].ticks = static_cast<std::uint8_t>(value);
        break;
    case Kind::flag:
        if (!aQuestion || (value != 0 && value != 1))
            return false;
        progress.questions[static_cast<size_t>(question)].flagged = value == 1;
        break;
    case Kind::current:
        if (!aQuestion)
            return false;
        progress.current = question;
        break;
    case Kind::time:
        // A time change only moves the clock, below.
        break;
    }
    progress.timeLeftMs = timeLeftMs;
    return true;
}

} // namespace lunvexa
