#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lunvexa {

struct ExamProgress;

// A change of an exam in progress, kept as a small record after the exam's paper, so that an
// answer costs its own few bytes rather than the whole paper: replayed over the paper in the
// order made, the changes give the exam as it stood at the last of them.
struct ExamChange
{
    enum class Kind : std::uint8_t { ticks = 1, flag = 2, current = 3, time = 4 };

    Kind kind = Kind::time;
    int question = 0; // the question ticked, flagged or shown; 0 for the time alone
    int value = 0; // the ticks (bit b - 1 for box b), or 1 for a flag set
    std::int64_t timeLeftMs = 0; // the time left when the change was made

    // A few bytes of a fixed layout.
    std::string toBytes() const;
    // None for bytes of another length or an unknown kind.
    static std::optional<ExamChange> fromBytes(std::string_view bytes);

    friend bool operator==(const ExamChange&, const ExamChange&) = default;
};

// Makes the change to the exam; false, changing nothing, for a change that does not fit it: a
// question it does not have, a tick on a box without an option, a time beyond its limit.
bool applyChange(ExamProgress& progress, const ExamChange& change);

// The exam a paper (the bytes of ExamProgress::toBytes) and the changes since hold; none when the
// paper cannot be read or a change cannot be read or does not fit. A snapshot kept whole by the
// program before, with no changes, reads as the exam it was.
std::optional<ExamProgress> replayedProgress(std::string_view paper, std::span<const std::string> changes);

} // namespace lunvexa
