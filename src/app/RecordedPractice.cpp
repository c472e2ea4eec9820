#include "RecordedPractice.h"

#include "RememberedStudyPlan.h"
#include "practice/RandomSource.h"
#include "record/RecordAnswers.h"
#include "record/RecordMemory.h"
#include "record/WrongAnswerList.h"

#include <QtGlobal>

namespace lunvexa {

RecordedPractice::RecordedPractice(LearningRecord& record, WrongAnswerList& wrongAnswers, LearningRecord::Clock clock)
    : m_record(record)
    , m_wrongAnswers(wrongAnswers)
    , m_clock(std::move(clock))
{
}

void RecordedPractice::checkThread()
{
    std::thread::id first;
    if (!m_thread.compare_exchange_strong(first, std::this_thread::get_id()) && first != std::this_thread::get_id())
        qWarning("Practice recorded from another thread than the action thread: answers and draws must run in order");
}

void RecordedPractice::categoryImported(std::string_view caption)
{
    checkThread();
    m_category = caption;
    m_standingsRead = false;
    m_memoryRead = false;
}

void RecordedPractice::setNewQuestionRule(const NewQuestionRule& rule)
{
    checkThread();
    m_rule = rule;
}

void RecordedPractice::answerJudged(const QuestionRow& question, const std::string& ticked, bool correct)
{
    recordAnswer({m_category, question, ticked, correct, AnswerPlace::practice});
}

void RecordedPractice::recordAnswer(AnswerEntry answer)
{
    checkThread();
    m_ranking.noteAnswer(answer.question.question, answer.correct);
    m_memory.noteAnswer(m_model, answer.question.question, answer.correct, m_clock());
    // Queued: the record writes on its own thread, so the judgement on screen never waits for it.
    m_record.write(RecordAnswers::add, answer);
    m_wrongAnswers.noteAnswer(answer.question, answer.correct);
}

int RecordedPractice::pickWeakest(std::span<const std::string_view> questions, RandomSource& random)
{
    checkThread();
    if (!m_standingsRead) {
        m_standingsRead = true;
        // Without a usable record the standings read empty: the answers of this run noted so far
        // are all there is to go by, so they are kept.
        if (m_record.isAvailable())
            m_ranking = WeakFirstRanking(m_record.read(RecordAnswers::standings));
    }
    return m_ranking.pick(questions, [&random](int lo, int hi) { return random.between(lo, hi); });
}

DueReviewPicker::Pick RecordedPractice::pickDue(std::span<const std::string_view> questions)
{
    checkThread();
    if (!m_memoryRead) {
        m_memoryRead = true;
        // As for the standings: without a usable record this run's answers and choices are kept.
        if (m_record.isAvailable()) {
            m_memory = m_record.read(RecordMemory::read);
            m_rule = RememberedStudyPlan::read(m_record);
        }
    }
    const DueReviewOrder order = dueReviewOrder(m_model, questions, m_memory.states, m_clock(), m_rule);
    if (order.questions.empty())
        return {};
    return {order.questions.front(), static_cast<int>(order.questions.size()) - 1};
}

} // namespace lunvexa
