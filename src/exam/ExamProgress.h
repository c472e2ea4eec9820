#pragma once

#include "ExamSettings.h"

#include "bank/QuestionRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

// One question of an exam and what the candidate did with it.
struct ExamQuestion
{
    QuestionRow row;
    std::uint8_t ticks = 0; // bit b - 1 stands for option box b
    bool flagged = false;

    friend bool operator==(const ExamQuestion&, const ExamQuestion&) = default;
};

// Everything an exam in progress is made of: what a snapshot keeps, so the exam can go on after
// the program was closed.
struct ExamProgress
{
    std::string category; // the category the questions were drawn from
    ExamSettings settings; // its question count is the number of questions
    std::vector<ExamQuestion> questions;
    int current = 0; // index of the question shown
    std::int64_t timeLeftMs = 0;

    // Opaque bytes with a magic and a version. The texts are stored as the bytes they are, valid
    // GBK or not.
    std::string toBytes() const;
    // None for bytes that are not a snapshot of this version, are cut short or run on, or hold a
    // progress that is not consistent.
    static std::optional<ExamProgress> fromBytes(std::string_view bytes);

    // At least one question, the settings within their bounds, the current question and the time
    // left within range, and ticks only on boxes that show an option.
    bool isConsistent() const;

    friend bool operator==(const ExamProgress&, const ExamProgress&) = default;
};

} // namespace lunvexa
