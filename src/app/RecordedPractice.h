#pragma once

#include "practice/AnswerObserver.h"
#include "practice/DueReviewPicker.h"
#include "practice/WeakFirstPicker.h"
#include "record/CandidateMemory.h"
#include "record/DueReview.h"
#include "record/LearningRecord.h"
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
// row joins it, right answers in a row take a question out), the order "薄弱优先" ranks the
// questions by the record's standings and this run's answers, and the order "到期复习" takes them
// by the record's memory states and this run's answers, with the rule of new questions the page
// "学习记录" chose.
//
// Used on the action thread only: the imports, draws and judgements run there one after the
// other, so an answer is ranked before the next draw. A call from another thread than the first
// caller's is a fault of the program's wiring, reported with a warning.
class RecordedPractice final : public AnswerObserver, public WeakFirstPicker, public DueReviewPicker
{
    Q_DISABLE_COPY_MOVE(RecordedPractice)

public:
    // The clock says when this run's answers were given and when a due-review draw looks.
    RecordedPractice(LearningRecord& record, WrongAnswerList& wrongAnswers,
        LearningRecord::Clock clock = LearningRecord::systemClock);

    // An import of the category begins: later answers count for it, and the next weak-first or
    // due-review draw reads the record anew (it now holds every answer given so far).
    void categoryImported(std::string_view caption);
    // The exam date and the new questions a day chosen since (the record keeps them too).
    void setNewQuestionRule(const NewQuestionRule& rule);
    // The category last imported, for whoever else records answers.
    const std::string& category() const { return m_category; }

    // A practice answer.
    void answerJudged(const QuestionRow& question, const std::string& ticked, bool correct) override;
    // An answer given where the place says, for the category given.
    void recordAnswer(AnswerEntry answer);
    int pickWeakest(std::span<const std::string_view> questions, RandomSource& random) override;
    // The first of the order "到期复习" now (dueReviewOrder).
    Pick pickDue(std::span<const std::string_view> questions) override;

private:
    void checkThread();

    LearningRecord& m_record;
    WrongAnswerList& m_wrongAnswers;
    std::atomic<std::thread::id> m_thread; // of the first call
    std::string m_category;
    WeakFirstRanking m_ranking;
    bool m_standingsRead = false;
    const LearningRecord::Clock m_clock;
    const MemoryModel m_model;
    CandidateMemory m_memory;
    NewQuestionRule m_rule;
    bool m_memoryRead = false;
};

} // namespace lunvexa
