#pragma once

#include "bank/QuestionRow.h"
#include "exam/ExamClock.h"

#include <cstdint>
#include <string>

namespace lunvexa {
class MockExam;
struct PaperComposition;

// QCOMPARE finds it by argument-dependent lookup: {byType, counts 1 2 3, halves 2 2 4}.
char* toString(const PaperComposition& composition);
} // namespace lunvexa

// A clock the test moves by hand; it must outlive the exams that read it.
struct FakeClock
{
    std::int64_t now = 1'000'000;

    lunvexa::ExamClock clock() const;
};

// The options every fixture question offers, one per box.
inline constexpr const char* fiveOptions = "甲     乙     丙     丁     戊";

// A question offering the five options, with the stored answer given.
lunvexa::QuestionRow fiveOptionQuestion(int number, std::string answer);

// Box by box, 1 to 5, "1" for a ticked box and "0" otherwise: "10100".
std::string tickPattern(const lunvexa::MockExam& exam, int index);
