/*
 * Writes judged answers into the answers table and rebuilds each question's right-answer streak
 * from that table. Each answer is keyed by a questions row, which is found or created by question
 * text. add runs two inserts and then the memory review. standings reads the answers grouped by
 * question id.
 */
#include "RecordAnswers.h"

#include "RecordDatabase.h"
#include "RecordMemory.h"

namespace lunvexa::RecordAnswers {

void add(RecordDatabase& database, const AnswerEntry& answer)
{
    const QuestionRow& row = answer.question;
    // ON CONFLICT DO NOTHING keeps one row per text, so the next insert's SELECT finds the row
    // whether it was just added or already there.
    database.statement("INSERT INTO questions(question) VALUES(?1) ON CONFLICT(question) DO NOTHING")
        .bind(1, row.question)
        .step();
    database
        .statement("INSERT INTO answers(answered_at, question_id, correct, place, category, number, options, answer, "
                   "ticked) SELECT ?1, id, ?3, ?4, ?5, ?6, ?7, ?8, ?9 FROM questions WHERE question = ?2")
        .bind(1, database.queuedAtMs())
        .bind(2, row.question)
        .bind(3, answer.correct ? 1 : 0)
        .bind(4, static_cast<std::int64_t>(answer.place))
        .bind(5, answer.category)
        .bind(6, row.number)
        .bind(7, row.options)
        .bind(8, row.answer)
        .bind(9, answer.ticked)
        .step();
    RecordMemory::review(database, row.question, answer.correct);
}

std::vector<QuestionStanding> standings(RecordDatabase& database)
{
    std::vector<QuestionStanding> standings;
    // Each question's answers in the order given, from the index alone.
    SqliteStatement& answers = database.statement("SELECT question_id, correct FROM answers ORDER BY question_id, id");
    SqliteStatement& question = database.statement("SELECT question FROM questions WHERE id = ?1");
    std::int64_t current = -1;
    while (answers.step()) {
        const std::int64_t id = answers.integer(0);
        if (id != current) {
            current = id;
            question.bind(1, id);
            // An id with no questions row still gets a standing, with an empty text.
            standings.push_back({question.step() ? question.bytes(0) : std::string(), 0});
            question.reset();
        }
        int& streak = standings.back().rightStreak;
        // A wrong answer resets the streak: right, wrong, right, right leaves 2.
        streak = answers.integer(1) != 0 ? streak + 1 : 0;
    }
    return standings;
}

} // namespace lunvexa::RecordAnswers
