#include "ExamChange.h"

#include "ExamProgress.h"

namespace lunvexa {

namespace {

constexpr std::size_t changeSize = 1 + 4 + 4 + 8;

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
    bytes.reserve(changeSize);
    append(bytes, static_cast<std::uint8_t>(kind));
    append(bytes, static_cast<std::int32_t>(question));
    append(bytes, static_cast<std::int32_t>(value));
    append(bytes, timeLeftMs);
    return bytes;
}

std::optional<ExamChange> ExamChange::fromBytes(std::string_view bytes)
{
    if (bytes.size() != changeSize)
        return std::nullopt;
    std::size_t at = 0;
    ExamChange change;
    const auto kind = take<std::uint8_t>(bytes, at);
    if (kind < static_cast<std::uint8_t>(Kind::ticks) || kind > static_cast<std::uint8_t>(Kind::time))
        return std::nullopt;
    change.kind = static_cast<Kind>(kind);
    change.question = take<std::int32_t>(bytes, at);
    change.value = take<std::int32_t>(bytes, at);
    change.timeLeftMs = take<std::int64_t>(bytes, at);
    return change;
}

bool applyChange(ExamProgress& progress, const ExamChange& change)
{
    const int count = static_cast<int>(progress.questions.size());
    if (change.timeLeftMs < 0 || change.timeLeftMs > progress.settings.limitMs())
        return false;
    const bool aQuestion = change.question >= 0 && change.question < count;
    switch (change.kind) {
    case ExamChange::Kind::ticks: {
        if (!aQuestion || change.value < 0)
            return false;
        ExamQuestion& question = progress.questions[static_cast<size_t>(change.question)];
        if ((change.value >> question.shownOptions().size()) != 0)
            return false;
        question.ticks = static_cast<std::uint8_t>(change.value);
        break;
    }
    case ExamChange::Kind::flag:
        if (!aQuestion || (change.value != 0 && change.value != 1))
            return false;
        progress.questions[static_cast<size_t>(change.question)].flagged = change.value == 1;
        break;
    case ExamChange::Kind::current:
        if (!aQuestion)
            return false;
        progress.current = change.question;
        break;
    case ExamChange::Kind::time:
        break;
    }
    progress.timeLeftMs = change.timeLeftMs;
    return true;
}

std::optional<ExamProgress> replayedProgress(std::string_view paper, std::span<const std::string> changes)
{
    std::optional<ExamProgress> progress = ExamProgress::fromBytes(paper);
    if (!progress)
        return std::nullopt;
    for (const std::string& bytes : changes) {
        const std::optional<ExamChange> change = ExamChange::fromBytes(bytes);
        if (!change || !applyChange(*progress, *change))
            return std::nullopt;
    }
    return progress;
}

} // namespace lunvexa
