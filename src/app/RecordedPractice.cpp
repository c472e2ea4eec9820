#include "RecordedPractice.h"

#include "practice/RandomSource.h"
#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/WrongAnswerList.h"

#include <QtGlobal>

namespace lunvexa {

RecordedPractice::RecordedPractice(LearningRecord& record, WrongAnswerList& wrongAnswers)
    : m_record(record)
    , m_wrongAnswers(wrongAnswers)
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
}

void RecordedPractice::answerJudged(const QuestionRow& question, const std::string& ticked, bool correct)
{
    recordAnswer({m_category, question, ticked, correct, AnswerPlace::practice});
}

void RecordedPractice::recordAnswer(AnswerEntry answer)
{
    checkThread();
    m_ranking.noteAnswer(answer.question.question, answer.correct);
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

} // namespace lunvexa
