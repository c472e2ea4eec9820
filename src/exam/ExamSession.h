#pragma once

#include "ExamChange.h"
#include "ExamClock.h"
#include "ExamProgress.h"
#include "MockExam.h"
#include "PreparedExam.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lunvexa {

class ExamStore;
class HandInConfirmation;
class HandInRecording;

// The mock exam as it is sat, from its start (or its resumption) to the review: the exam's rules
// apart from any window. It owns the exam (MockExam) and its clock, keeps the exam in progress in
// its store (the paper once, then each change and, while the clock runs, the time left every
// saveEveryMs), asks before a hand-in through the confirmation, hands in when the time is up, and
// gives the answers and the result to the recording.
//
// A former run's exam left in progress can be offered, then resumed or discarded; a new exam takes
// its place. After the hand-in the exam stays for the review until close().
//
// Not thread-safe: the window's thread owns it.
class ExamSession final
{
    Q_DISABLE_COPY_MOVE(ExamSession)

public:
    static constexpr std::int64_t saveEveryMs = 15'000;

    // How an exam was handed in.
    enum class HandIn { byCandidate, timeIsUp };

    // The confirmation and the recording must outlive the session.
    ExamSession(HandInConfirmation& confirmation, HandInRecording& recording, ExamClock clock = monotonicMilliseconds);
    ~ExamSession();

    // Offers the exam the store holds, read back as `left` (PreparedExam::left), to be resumed;
    // false for an exam that could not be read back (none), which is removed from the store.
    bool offerLeft(std::optional<PreparedExam> left, std::unique_ptr<ExamStore> store);
    // The exam offered, as it was left; null once it is resumed or discarded.
    const ExamProgress* leftExam() const;
    // Sits the exam offered with the time it had left: it did not run while it waited. False
    // without an offer or while an exam is sat.
    bool resumeLeft();
    void discardLeft();

    // Sits the exam, keeping its paper in the store; an exam offered to resume is removed. Nothing
    // while an exam is sat or reviewed.
    void begin(PreparedExam exam, std::unique_ptr<ExamStore> store);
    // Back to the settings after the review.
    void close();

    // The exam sat or reviewed; null before begin() and after close().
    const MockExam* exam() const;
    // An exam has begun and is not handed in.
    bool isRunning() const;

    // Answering the question shown and moving between questions, as MockExam does; each change
    // is kept in the store. Each returns whether anything changed.
    bool setTicked(int box, bool ticked);
    bool toggleFlag();
    bool goTo(int index);

    // For the window's timer: hands the exam in once its time is up, or else keeps the time left
    // when saveEveryMs have passed since the last save. Returns whether it handed in.
    bool tick();
    // Keeps the time left now; for the end of the program.
    void saveTimeLeft();

    // Asks the candidate to confirm the hand-in, saying how many questions are unanswered; once
    // at a time, and only while the exam runs.
    void askToHandIn();
    // The candidate's answer: the exam is handed in when confirmed and still running.
    void answerHandIn(bool confirmed);
    // How the exam was handed in, once it was.
    std::optional<HandIn> handedIn() const;
    // The status text of the hand-in: " 模拟考试已交卷, 得分60分, 不合格" or
    // " 考试时间到, 已自动交卷, ..."; empty before.
    std::string handInText() const;

private:
    void handIn(HandIn how);
    void keep(ExamChange::Kind kind);

    HandInConfirmation& m_confirmation;
    HandInRecording& m_recording;
    const ExamClock m_clock;
    std::optional<MockExam> m_exam;
    std::unique_ptr<ExamStore> m_store; // the exam's until the hand-in
    std::int64_t m_savedAt = 0; // the clock's reading at the last change kept
    bool m_asking = false;
    std::optional<HandIn> m_handedIn;
    std::optional<PreparedExam> m_left;
    std::unique_ptr<ExamStore> m_leftStore;
};

} // namespace lunvexa
