#include "RecordWrongAnswers.h"

#include "RecordDatabase.h"

namespace lunvexa::RecordWrongAnswers {

void append(RecordDatabase& database, const std::vector<QuestionRow>& rows)
{
    SqliteStatement& insert
        = database.statement("INSERT INTO wrong_answers(number, question, options, answer) VALUES(?1, ?2, ?3, ?4)");
    for (const QuestionRow& row : rows)
        insert.bind(1, row.number).bind(2, row.question).bind(3, row.options).bind(4, row.answer).step();
}

void clear(RecordDatabase& database)
{
    database.execute("DELETE FROM wrong_answers");
}

std::vector<QuestionRow> list(RecordDatabase& database)
{
    std::vector<QuestionRow> rows;
    SqliteStatement& select
        = database.statement("SELECT number, question, options, answer FROM wrong_answers ORDER BY position");
    while (select.step())
        rows.push_back({select.bytes(0), select.bytes(1), select.bytes(2), select.bytes(3)});
    return rows;
}

} // namespace lunvexa::RecordWrongAnswers
