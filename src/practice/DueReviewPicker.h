#pragma once

#include <span>
#include <string_view>

namespace lunvexa {

// Chooses the question of a draw in the order "到期复习": the question most overdue for review, or
// one never answered while today's allowance of new questions lasts.
class DueReviewPicker
{
public:
    struct Pick
    {
        int index = -1; // of the question to draw, or -1 when nothing is left to review today
        int left = 0; // the questions the order holds besides it

        friend bool operator==(const Pick&, const Pick&) = default;
    };

    virtual ~DueReviewPicker() = default;

    // The pick among the bank list's questions (the question texts of its rows, in bank order). Called
    // on the drawing thread without the state's lock, while the bank list's rows are read under their
    // shared lock: it may wait for what it reads, but never for the window's thread.
    virtual Pick pickDue(std::span<const std::string_view> questions) = 0;
};

} // namespace lunvexa
