/*
 * Drives one mock exam from its start or resumption to its review. It owns a MockExam and forwards
 * each candidate action to it. When an action changed something, it writes an ExamChange to the
 * store, so a later run can rebuild the exam from the saved paper and the changes in order. An
 * exam left by a former run is held with its own store until it is resumed, which moves both into
 * place, or discarded, which removes it. The hand-in withdraws any open question, removes the
 * store and passes the answers and the result to the recording.
 */
#include "ExamSession.h"

#include "ExamStore.h"
#include "HandInConfirmation.h"
#include "HandInRecording.h"

#include "common/NumberText.h"

#include <utility>

namespace lunvexa {

namespace {

// For example, 3 unanswered gives "还有 3 题未作答, 确定交卷吗?"; with 0 unanswered it says instead that all
// questions are answered.
std::string handInQuestion(int unanswered)
{
    return unanswered > 0 ? "还有 " + integerText(unanswered) + " 题未作答, 确定交卷吗?"
                          : std::string("所有题目都已作答, 确定交卷吗?");
}

// Builds the record's marks from the outcome: whether the paper was by type, its counts and points
// per type, and the earned and full half points.
PaperMarks marksOf(const ExamOutcome& outcome)
{
    return {outcome.composition.mode == PaperMode::byType, outcome.composition.counts, outcome.composition.pointHalves,
        outcome.earnedHalves, outcome.fullMarkHalves};
}

} // namespace

ExamSession::ExamSession(HandInConfirmation& confirmation, HandInRecording& recording, ExamClock clock)
    : m_confirmation(confirmation)
    , m_recording(recording)
    , m_clock(clock ? std::move(clock) : monotonicMilliseconds)
{
}

ExamSession::~ExamSession() = default;

bool ExamSession::offerLeft(std::optional<PreparedExam> left, std::unique_ptr<ExamStore> store)
{
    if (!left) {
        // An exam that could not be read back is removed from its store at once, so nothing
        // unreadable stays there to resume.
        store->remove();
        return false;
    }
    m_left = std::move(left);
    m_leftStore = std::move(store);
    return true;
}

const ExamProgress* ExamSession::leftExam() const
{
    return m_left ? &m_left->progress() : nullptr;
}

bool ExamSession::resumeLeft()
{
    if (m_exam || !m_left)
        return false;
    // The offered exam and m_left are emptied in one step, so leftExam() is null from here on. The
    // exam keeps the time left it was saved with, because MockExam counts time only from now.
    m_exam = MockExam::sit(std::move(*std::exchange(m_left, std::nullopt)), m_clock);
    m_store = std::move(m_leftStore);
    // Restarts the save timer, so the first periodic save comes a full saveEveryMs after the
    // resumption.
    m_savedAt = m_clock();
    m_handedIn.reset();
    return true;
}

void ExamSession::discardLeft()
{
    if (!m_left)
        return;
    m_leftStore->remove();
    m_leftStore.reset();
    m_left.reset();
}

void ExamSession::begin(PreparedExam exam, std::unique_ptr<ExamStore> store)
{
    if (m_exam)
        return;
    // A new exam takes the place of the one left in progress, in the record too.
    discardLeft();
    m_store = std::move(store);
    // The paper reaches the store before the exam is sat, so every change saved later follows the
    // paper it applies to.
    m_store->savePaper(exam.takePaper());
    m_exam = MockExam::sit(std::move(exam), m_clock);
    m_savedAt = m_clock();
    m_handedIn.reset();
}

void ExamSession::close()
{
    // A running exam is never closed; close() only ends the review after a hand-in.
    if (isRunning())
        return;
    m_exam.reset();
    m_handedIn.reset();
}

const MockExam* ExamSession::exam() const
{
    return m_exam ? &*m_exam : nullptr;
}

bool ExamSession::isRunning() const
{
    return m_exam && !m_exam->isHandedIn();
}

bool ExamSession::setTicked(int box, bool ticked)
{
    // Only a change that MockExam accepted is kept, so a refused click writes nothing to the
    // store.
    if (!m_exam || !m_exam->setTicked(box, ticked))
        return false;
    keep(ExamChange::Kind::ticks);
    return true;
}

bool ExamSession::toggleFlag()
{
    if (!m_exam || !m_exam->toggleFlag())
        return false;
    keep(ExamChange::Kind::flag);
    return true;
}

bool ExamSession::goTo(int index)
{
    if (!m_exam || !m_exam->goTo(index))
        return false;
    // Moving through the review changes nothing that is kept.
    if (isRunning())
        keep(ExamChange::Kind::current);
    return true;
}

bool ExamSession::tick()
{
    if (!isRunning())
        return false;
    // A time-up hand-in goes through handIn(), so the store is removed and the result is recorded,
    // just as for a confirmed one.
    if (m_exam->handInIfTimeIsUp()) {
        handIn(HandIn::timeIsUp);
        return true;
    }
    // A periodic save of the time left: with the last save at 40000 ms, the next one comes at
    // 55000 ms or later. Any kept change resets m_savedAt and so postpones it.
    if (m_clock() - m_savedAt >= saveEveryMs)
        keep(ExamChange::Kind::time);
    return false;
}

void ExamSession::saveTimeLeft()
{
    if (isRunning())
        keep(ExamChange::Kind::time);
}

void ExamSession::askToHandIn()
{
    // Only one question may be open at a time; answerHandIn() or a hand-in clears m_asking again.
    if (!isRunning() || m_asking)
        return;
    m_asking = true;
    m_confirmation.ask(handInQuestion(m_exam->unansweredCount()));
}

void ExamSession::answerHandIn(bool confirmed)
{
    // After a time-up hand-in m_asking is already false, so an answer that comes late is ignored.
    if (!m_asking)
        return;
    m_asking = false;
    if (confirmed && isRunning())
        handIn(HandIn::byCandidate);
}

std::optional<ExamSession::HandIn> ExamSession::handedIn() const
{
    return m_handedIn;
}

std::string ExamSession::handInText() const
{
    // Empty until a hand-in has produced an outcome.
    if (!m_handedIn || !m_exam || !m_exam->outcome())
        return {};
    const std::string head = *m_handedIn == HandIn::timeIsUp ? " 考试时间到, 已自动交卷, " : " 模拟考试已交卷, ";
    return head + m_exam->outcome()->resultText;
}

void ExamSession::handIn(HandIn how)
{
    // Fixed once: a second call gives the outcome of the first.
    const ExamOutcome& outcome = m_exam->handIn();
    m_handedIn = how;
    // The question is withdrawn only if one was open; m_asking is cleared either way.
    if (std::exchange(m_asking, false))
        m_confirmation.withdraw();
    // Handed in: nothing is left to resume.
    m_store->remove();
    m_store.reset();

    std::vector<AnswerEntry> answers;
    answers.reserve(static_cast<size_t>(m_exam->questionCount()));
    const std::string& category = m_exam->category();
    // There is one answer entry per question, in paper order. Each holds the chosen answer in
    // stored option order and the verdict taken from the outcome.
    for (int index = 0; index < m_exam->questionCount(); ++index) {
        answers.push_back({category, m_exam->question(index), m_exam->chosenAnswer(index),
            outcome.right[static_cast<size_t>(index)], AnswerPlace::exam});
    }
    ExamResult result {category, m_exam->questionCount(), outcome.rightCount, outcome.scoreText, outcome.passed,
        m_exam->settings().passMark, static_cast<int>(outcome.timeUsedMs / 1000), marksOf(outcome), m_exam->forecast()};
    m_recording.recordHandIn(std::move(answers), std::move(result));
}

void ExamSession::keep(ExamChange::Kind kind)
{
    const int current = m_exam->currentIndex();
    // Every change carries the time left, so a restored exam resumes with the time of its last
    // change. The question and the value stay 0 for the kinds that do not use them.
    ExamChange change {kind, 0, 0, m_exam->timeLeftMs()};
    switch (kind) {
    case ExamChange::Kind::ticks:
        change.question = current;
        // Stores the current question's whole tick bitmask, not just the box that changed.
        change.value = m_exam->ticks(current);
        break;
    case ExamChange::Kind::flag:
        change.question = current;
        change.value = m_exam->isFlagged(current) ? 1 : 0;
        break;
    case ExamChange::Kind::current:
        change.question = current;
        break;
    case ExamChange::Kind::time:
        break;
    }
    m_store->saveChange(change.toBytes());
    // Any kept change counts as a save for tick()'s periodic timer.
    m_savedAt = m_clock();
}

} // namespace lunvexa
