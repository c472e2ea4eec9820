#pragma once

#include "bank/QuestionRow.h"

#include <QtGlobal>

#include <vector>

namespace lunvexa {

class LearningRecord;
class QuestionTable;

// The wrong-answer list: the rows of the table "已答错题", which the window shows, and the
// record's copy of them, kept in step. Every change of the list goes through here, on the
// action queue, in the order the actions were started: the table changes first (on the
// window's thread, before the call returns), then the record's write is queued.
class WrongAnswerList final
{
    Q_DISABLE_COPY_MOVE(WrongAnswerList)

public:
    WrongAnswerList(QuestionTable& table, LearningRecord& record);

    // Puts the list the record kept back into the table, ahead of whatever the run adds.
    void restore();
    // The rows of questions answered wrong, in the order answered.
    void append(std::vector<QuestionRow> rows);
    void clear();

private:
    QuestionTable& m_table;
    LearningRecord& m_record;
};

} // namespace lunvexa
