#include "WrongAnswerList.h"

#include "LearningRecord.h"
#include "RecordWrongAnswers.h"

#include "bank/QuestionTable.h"

namespace lunvexa {

WrongAnswerList::WrongAnswerList(QuestionTable& table, LearningRecord& record)
    : m_table(table)
    , m_record(record)
{
}

void WrongAnswerList::restore()
{
    m_table.appendRows(m_record.read(RecordWrongAnswers::list));
}

void WrongAnswerList::append(std::vector<QuestionRow> rows)
{
    if (rows.empty())
        return;
    m_table.appendRows(rows);
    m_record.write(RecordWrongAnswers::append, std::move(rows));
}

void WrongAnswerList::clear()
{
    m_table.deleteAllRows();
    m_record.write(RecordWrongAnswers::clear);
}

} // namespace lunvexa
