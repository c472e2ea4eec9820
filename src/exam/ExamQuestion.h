#pragma once

#include "PaperComposition.h"

#include "bank/QuestionRow.h"
#include "practice/OptionOrder.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lunvexa {

// One question of an exam and what the candidate did with it.
struct ExamQuestion
{
    QuestionRow row;
    std::uint8_t ticks = 0; // bit b - 1 stands for option box b
    bool flagged = false;
    int pointHalves = PaperComposition::onePoint; // what a right answer earns
    OptionOrder order {}; // the option each box shows; empty: the options as stored

    // The option texts as the boxes show them, box 1 first, at most five.
    std::vector<std::string_view> shownOptions() const;
    // How many boxes show an option: as many as the question has options (at most five), when
    // the order is empty or shows each option in exactly one box; none for any other order.
    std::optional<int> shownBoxCount() const;

    friend bool operator==(const ExamQuestion&, const ExamQuestion&) = default;
};

} // namespace lunvexa
