#pragma once

#include "practice/AnswerObserver.h"
#include "practice/WeakFirstPicker.h"
#include "record/RecordEntries.h"
#include "record/WeakFirstRanking.h"

#include <QtGlobal>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace lunvexa {

class LearningRecord;
class WrongAnswerList;

// Answers as the learning record sees them, given in practice or in a mock exam: every answer is
// recorded with the category last imported, the wrong-answer list hears of it (a wrong answer's
// row joins it, right answers in a row take a question out), and the order "薄弱优先" ranks the
// questions by the record's standings and this run's answers.
//
// Used on the action thread only: the imports, draws and judgements run there one after the
// other, so an answer is ranked before the next draw. A call from another thread than the first
// caller's is a fault of the program's wiring, reported with a warning.
class RecordedPractice final : public AnswerObserver, public WeakFirstPicker
{
    Q_DISABLE_COPY_MOVE(RecordedPractice)

public:
    RecordedPractice(LearningRecord& record, WrongAnswerList& wrongAnswers);

    // An import of the category begins: later answers count for it, and the next weak-first
    // draw reads the standings anew (the record now holds every answer given so far).
    void categoryImported(std::string_view caption);
    // The category last imported, for whoever else records answers.
    const std::string& category() const { return m_category; }

    // A practice answer.
    void answerJudged(const QuestionRow& question, const std::string& ticked, bool correct) override;
    // An answer given where the place says, for the category given.
    void recordAnswer(AnswerEntry answer);
    int pickWeakest(std::span<const std::string_view> questions, RandomSource& random) override;

private:
    void checkThread();

    LearningRecord& m_record;
    WrongAnswerList& m_wrongAnswers;
    std::atomic<std::thread::id> m_thread; // of the first call
    std::string m_category;
    WeakFirstRanking m_ranking;
    bool m_standingsRead = false;
};

} // namespace lunvexa
