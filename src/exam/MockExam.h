#pragma once

#include "ExamClock.h"
#include "ExamOutcome.h"
#include "ExamPaper.h"
#include "ExamProgress.h"
#include "ExamSettings.h"
#include "PaperComposition.h"
#include "PreparedExam.h"

#include "bank/QuestionRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

// A mock exam: a fixed set of questions answered without feedback against a time limit, judged
// all at once at the hand-in by the practice rule (isAnswerRight) and scored by the points of the
// questions answered right. It holds the exam's own state only; the practice score, the draw pool
// and the wrong-answer list are not its business.
//
// Questions are addressed by their 0-based index, option boxes by their number 1 to 5, in the
// order the question shows its options; an index or box that does not exist reads as empty or
// false and changes nothing. The time runs by the clock given: the time left is the time left at
// the start (or at the snapshot restored) minus the time the clock has run since.
//
// Not thread-safe: the window's thread owns it.
class MockExam final
{
public:
    // A question's cell in the grid. While the exam runs a flag shows over answered and
    // unanswered alike: it is the candidate's own reminder to come back and must not be hidden.
    // After the hand-in every cell shows right or wrong.
    enum class Cell { Unanswered, Answered, Flagged, Right, Wrong };

    static constexpr std::int64_t lastMinutesMs = 5 * 60'000;

    // An exam over the paper, with the settings brought within their bounds and the question count
    // set to the paper's questions, none ticked or flagged; none for a paper without questions or
    // one that is not consistent (see ExamProgress::isConsistent).
    static std::optional<MockExam> start(
        ExamPaper paper, const ExamSettings& settings, std::string category, ExamClock clock = monotonicMilliseconds);
    // The same over questions drawn at random: see randomPaper.
    static std::optional<MockExam> start(std::vector<QuestionRow> questions, const ExamSettings& settings,
        std::string category, ExamClock clock = monotonicMilliseconds);
    // The prepared exam, as its progress holds it, with the time left it had.
    static MockExam sit(PreparedExam exam, ExamClock clock = monotonicMilliseconds);
    // The exam a snapshot holds, with the time left it had then; none for a damaged or foreign
    // snapshot.
    static std::optional<MockExam> restore(std::string_view snapshot, ExamClock clock = monotonicMilliseconds);
    // The exam in progress as opaque bytes, with the time left now; empty after the hand-in, when
    // there is nothing left to resume.
    std::string snapshot() const;

    int questionCount() const;
    QuestionRow question(int index) const;
    // The option texts as the option boxes show them, box 1 first, at most five.
    std::vector<std::string> options(int index) const;
    bool isTicked(int index, int box) const;
    // The ticked boxes: bit b - 1 for box b.
    std::uint8_t ticks(int index) const;
    QuestionType questionType(int index) const;
    // Whether the box's option is one of the stored answer's texts: green in the review.
    bool isCorrectOption(int index, int box) const;
    // The ticked option texts joined by "|" in the order the question stores its options, whatever
    // order the boxes show them in: the answer given.
    std::string chosenAnswer(int index) const;
    // What a right answer to the question earns, in half points; 0 for an index without a question.
    int pointHalves(int index) const;
    bool isAnswered(int index) const; // at least one box ticked
    bool isFlagged(int index) const;
    Cell cell(int index) const;
    int unansweredCount() const;

    // Moving between questions, before and after the hand-in; the index is clamped to the
    // questions. Each returns whether the current question changed.
    int currentIndex() const;
    bool next();
    bool previous();
    bool goTo(int index);

    // Answering the current question; each returns whether anything changed. A box without an
    // option changes nothing, and nothing changes after the hand-in.
    bool setTicked(int box, bool ticked);
    bool toggleTicked(int box);
    bool toggleFlag();

    const ExamSettings& settings() const;
    // The paper's own: its mode and what it holds of each type. On a paper by type the types come
    // in groups in the order of paperTypeOrder, as many questions in each as its count.
    const PaperComposition& composition() const;
    const std::string& category() const;
    // The score forecast made as the exam began, if one was.
    const std::optional<ExamForecast>& forecast() const;
    // The time left, never below 0; it stands still from the hand-in.
    std::int64_t timeLeftMs() const;
    // "剩余 mm:ss"; see lunvexa::countdownText.
    std::string countdownText() const;
    // The countdown reads 05:00 or less: the window shows it in red.
    bool isInLastFiveMinutes() const;

    bool isHandedIn() const;
    // Judges every question and fixes the outcome; a second call returns the same outcome.
    const ExamOutcome& handIn();
    // For the window's timer: hands the exam in once its time is up; returns whether it did.
    bool handInIfTimeIsUp();
    // The outcome once handed in.
    const std::optional<ExamOutcome>& outcome() const;

private:
    MockExam(ExamProgress progress, ExamClock clock);

    const ExamQuestion* questionAt(int index) const;

    ExamProgress m_progress; // its time left is the time left at m_since
    ExamClock m_clock;
    std::int64_t m_since = 0;
    std::optional<ExamOutcome> m_outcome;
};

} // namespace lunvexa
