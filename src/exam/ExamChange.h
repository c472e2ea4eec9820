#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lunvexa {

struct ExamProgress;

// A change of an exam in progress, kept as a small record after the exam's paper, so that an
// answer costs its own few bytes rather than the whole paper: replayed over the paper in the
// order made (ExamProgress::fromBytes), the changes give the exam as it stood at the last of them.
struct ExamChange
{
    enum class Kind : std::uint8_t { ticks = 1, flag = 2, current = 3, time = 4 };

    Kind kind = Kind::time;
    int question = 0; // the question ticked, flagged or shown; 0 for the time alone
    int value = 0; // the ticks (bit b - 1 for box b), or 1 for a flag set
    std::int64_t timeLeftMs = 0; // the time left when the change was made

    // Ten bytes of a fixed layout, few enough that a string holds them without an allocation.
    std::string toBytes() const;
    // None for bytes of another length or an unknown kind.
    static std::optional<ExamChange> fromBytes(std::string_view bytes);

    // Makes the change to the exam; false for a change that does not fit it: a question it does
    // not have, ticks beyond the fifth box, a flag neither set nor cleared, a time beyond its
    // limit. Ticks on a box without an option are left to the exam's consistency check.
    bool applyTo(ExamProgress& progress) const;

    friend bool operator==(const ExamChange&, const ExamChange&) = default;
};

} // namespace lunvexa
