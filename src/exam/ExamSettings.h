#pragma once

#include <cstdint>

namespace lunvexa {

// What the candidate chooses before an exam. The defaults are those of the certification exam.
struct ExamSettings
{
    static constexpr int minQuestionCount = 1;
    static constexpr int minMinutes = 1;
    static constexpr int maxMinutes = 600;
    static constexpr int minPassMark = 0;
    static constexpr int maxPassMark = 100;

    int questionCount = 100;
    int minutes = 120; // the time limit
    int passMark = 80; // points out of 100; a score at the mark passes

    // These settings within their bounds, at most as many questions as the bank list holds rows
    // (and at least one, also for an empty bank list, which has no exam to start).
    ExamSettings bounded(int rowCount) const;
    std::int64_t limitMs() const;

    friend bool operator==(const ExamSettings&, const ExamSettings&) = default;
};

} // namespace lunvexa
