#pragma once

#include "TextKeyedMap.h"

#include "bank/QuestionRow.h"

#include <QtGlobal>

#include <string>
#include <vector>

namespace lunvexa {

class LearningRecord;
class QuestionTable;

// The wrong-answer list: the rows of the table "已答错题", which the window shows, and the
// record's copy of them, kept in step. Every change of the list goes through here, on the
// action queue, in the order the actions were started: the table changes first (on the
// window's thread, before the call returns), then the record's write is queued.
//
// A question answered wrong joins the list, a row for each wrong answer. Once it is answered
// right a number of times in a row after its last wrong answer (the count "连对移出", which the
// record remembers), every row of it leaves the list; at 0 the list only grows. A count chosen
// lower than a question's run of right answers removes nothing by itself: the question leaves
// at its next right answer, so that no question goes unless it was just answered right.
class WrongAnswerList final
{
    Q_DISABLE_COPY_MOVE(WrongAnswerList)

public:
    // The highest count of right answers in a row that can be chosen.
    static constexpr int maxRightInARow = 10;

    WrongAnswerList(QuestionTable& table, LearningRecord& record);

    // Puts the list the record kept back into the table, ahead of whatever the run adds, with
    // each question's right answers since its last wrong one, and the count the record
    // remembers, which it returns.
    int restore();
    // An answer judged, in practice or in a mock exam: a wrong one's row joins the list, a right
    // one counts towards the question's leaving it.
    void noteAnswer(const QuestionRow& question, bool correct);
    void clear();

    // The right answers in a row after which a question leaves the list, bounded to 0 to
    // maxRightInARow; 0 keeps every question. Remembered by the record.
    void setRightInARowToLeave(int count);
    int rightInARowToLeave() const { return m_rightInARowToLeave; }

private:
    void append(const QuestionRow& row);

    QuestionTable& m_table;
    LearningRecord& m_record;
    int m_rightInARowToLeave = 0;
    // Right answers since the last wrong one, for each question the list holds.
    TextKeyedMap<int> m_streaks;
};

} // namespace lunvexa
