#pragma once

#include "bank/QuestionRow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lunvexa {

// Where an answer was given.
enum class AnswerPlace { practice = 0, exam = 1 };

// One judged answer as the record takes it; the record stamps it with its clock.
struct AnswerEntry
{
    std::string category; // caption of the category loaded (GBK)
    QuestionRow question; // the four texts of the question answered
    std::string ticked; // the ticked option texts joined by "|"
    bool correct = false;
    AnswerPlace place = AnswerPlace::practice;
};

// The score forecast made as a mock exam started, in the figures of ScoreForecast: the expected score
// and its 80% interval in tenths of a point, the chance to pass in tenths of a percent.
struct ExamForecast
{
    int expectedTenths = 0;
    int lowTenths = 0;
    int highTenths = 0;
    int passTenths = 0;

    friend bool operator==(const ExamForecast&, const ExamForecast&) = default;
};

// What a handed-in exam's paper was made of and the points it scored, in half points (two for a
// point). The types are true/false, single and multiple choice, in this order.
struct PaperMarks
{
    bool byType = false; // "按题型抽题"; otherwise drawn at random from the whole bank list
    std::array<int, 3> counts {}; // the questions of each type
    std::array<int, 3> pointHalves {2, 2, 2}; // what a question of each type is worth
    std::int64_t earnedHalves = 0;
    std::int64_t fullMarkHalves = 0;

    friend bool operator==(const PaperMarks&, const PaperMarks&) = default;
};

// The outcome of a handed-in mock exam; the record stamps it with its clock.
struct ExamResult
{
    std::string category; // GBK
    int questionCount = 0;
    int rightCount = 0;
    std::string scoreText; // GBK, as shown
    bool passed = false;
    int passMark = 0; // points out of 100
    int secondsUsed = 0;
    PaperMarks marks {};
    std::optional<ExamForecast> forecast = std::nullopt; // none for an exam started without one

    friend bool operator==(const ExamResult&, const ExamResult&) = default;
};

struct RecordedExamResult
{
    std::int64_t finishedAtMs = 0; // milliseconds since the epoch, UTC
    ExamResult result;

    friend bool operator==(const RecordedExamResult&, const RecordedExamResult&) = default;
};

// An exam in progress as the record keeps it: its paper, then each change since, in the order
// made (opaque bytes of the exam code).
struct SavedExam
{
    std::string paper;
    std::vector<std::string> changes;

    friend bool operator==(const SavedExam&, const SavedExam&) = default;
};

// How a question stands in the record: the number of right answers since its last wrong one
// (0 when the last answer was wrong). Questions never answered have no standing.
struct QuestionStanding
{
    std::string question; // the question text's bytes: the question's identity
    int rightStreak = 0;

    friend bool operator==(const QuestionStanding&, const QuestionStanding&) = default;
};

} // namespace lunvexa
