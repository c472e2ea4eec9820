#pragma once

#include "ExamQuestion.h"
#include "ExamSettings.h"
#include "PaperComposition.h"

#include "record/RecordEntries.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

struct ExamPaper;

// Everything an exam in progress is made of: what a snapshot keeps, so the exam can go on after
// the program was closed.
struct ExamProgress
{
    std::string category; // the category the questions were drawn from
    ExamSettings settings; // its question count is the number of questions
    PaperComposition composition; // the paper's own: what it holds of each type
    std::vector<ExamQuestion> questions;
    int current = 0; // index of the question shown
    std::int64_t timeLeftMs = 0;
    // The score forecast made as the exam began, kept with its result; none for an exam begun
    // without one or by an earlier version.
    std::optional<ExamForecast> forecast;

    // The exam on the paper as it begins: the settings within their bounds and the paper's
    // question count, none ticked or flagged, the first question shown and the whole time left;
    // none for a paper without questions or one that is not consistent.
    static std::optional<ExamProgress> begun(ExamPaper paper, const ExamSettings& settings, std::string category);

    // Opaque bytes with a magic and a version. The texts are stored as the bytes they are, valid
    // GBK or not.
    std::string toBytes() const;
    // None for bytes that are not a snapshot of this version or an earlier one, are cut short or
    // run on, or hold a progress that is not consistent. A snapshot of the first version, which
    // knew only papers drawn at random, reads as one: each question worth one point, the options
    // as stored; one of the first two versions has no forecast.
    //
    // The changes given (ExamChange's bytes) are made to the snapshot in their order: an exam
    // keeps its paper once, as a snapshot, and each change since. None as well when a change
    // cannot be read or does not fit; the whole is checked for consistency once, at the end.
    static std::optional<ExamProgress> fromBytes(std::string_view bytes, std::span<const std::string> changes = {});

    // At least one question, the settings within their bounds, the current question and the time
    // left within range; a composition that holds the questions, with each count and each points
    // within bounds; and for each question points within bounds, a valid option order and ticks
    // only on boxes that show an option.
    bool isConsistent() const;

    friend bool operator==(const ExamProgress&, const ExamProgress&) = default;
};

} // namespace lunvexa
