/*
 * Keeps the record's wrong-answer list in the table wrong_answers and reads it back, along with
 * how each listed question has fared in the answers and questions tables. Statements that run once
 * per item depend on step() resetting after its last row, or on an explicit reset() when they stop
 * on a row.
 */
#include "RecordWrongAnswers.h"

#include "RecordDatabase.h"

namespace lunvexa::RecordWrongAnswers {

void append(RecordDatabase& database, const std::vector<QuestionRow>& rows)
{
    SqliteStatement& insert
        = database.statement("INSERT INTO wrong_answers(number, question, options, answer) VALUES(?1, ?2, ?3, ?4)");
    // Each step() runs this insert to its end and resets it, so the same statement takes the next
    // row's bindings.
    for (const QuestionRow& row : rows)
        insert.bind(1, row.number).bind(2, row.question).bind(3, row.options).bind(4, row.answer).step();
}

void clear(RecordDatabase& database)
{
    database.execute("DELETE FROM wrong_answers");
}

void removeQuestion(RecordDatabase& database, const std::string& question)
{
    database.statement("DELETE FROM wrong_answers WHERE question = ?1").bind(1, question).step();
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

// A question listed several times appears once, placed by its first position. A question with no
// row in questions joins as NULL and counts 0. For example, answers 3 right, 5 wrong, 8 right and
// 9 right make 5 the last wrong id, so the standing is 2. With no wrong answer, coalesce gives 0
// and every answer counts.
std::vector<QuestionStanding> standings(RecordDatabase& database)
{
    std::vector<QuestionStanding> standings;
    // The answers after the last wrong one, read from the index of the answers by question.
    SqliteStatement& select = database.statement(
        "SELECT listed.question, (SELECT count(*) FROM answers WHERE question_id = questions.id AND id > "
        "coalesce((SELECT max(id) FROM answers WHERE question_id = questions.id AND correct = 0), 0)) "
        "FROM (SELECT question, min(position) AS first FROM wrong_answers GROUP BY question) AS listed "
        "LEFT JOIN questions ON questions.question = listed.question ORDER BY listed.first");
    while (select.step())
        standings.push_back({select.bytes(0), static_cast<int>(select.integer(1))});
    return standings;
}

std::vector<long long> timesWrong(RecordDatabase& database, const std::vector<std::string>& questions)
{
    std::vector<long long> times;
    times.reserve(questions.size());
    SqliteStatement& count = database.statement("SELECT count(*) FROM answers JOIN questions ON questions.id = "
                                                "question_id WHERE questions.question = ?1 AND correct = 0");
    for (const std::string& question : questions) {
        count.bind(1, question);
        times.push_back(count.step() ? count.integer(0) : 0);
        // count(*) always yields a row, so step() stops on it without resetting; this reset lets
        // the next bind take effect.
        count.reset();
    }
    return times;
}

} // namespace lunvexa::RecordWrongAnswers
