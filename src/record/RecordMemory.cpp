/*
 * Keeps each question's memory state in memory_states and the recall calibration's counts in
 * recall_bins. review reads one question's state, or a default MemoryState when it has none, lets
 * noteReview advance it at the operation's queued moment, writes it back and adds only that
 * answer's calibration counts to the kept ones. read loads every state, keyed by question text,
 * and the counts into a CandidateMemory. rebuild empties both tables and replays every kept answer
 * through noteReview, question by question in id order.
 */
#include "RecordMemory.h"

#include "RecordDatabase.h"

namespace lunvexa::RecordMemory {

namespace {

// The model with its published parameters: the record keeps what it predicts from them.
const MemoryModel& memoryModel()
{
    // Built once on first use and shared by review and rebuild, so both predict with the same
    // parameters.
    static const MemoryModel model;
    return model;
}

// The state in six columns from the first given: stability, difficulty, last review, first review,
// reviews, first right.
MemoryState stateAt(const SqliteStatement& row, int first)
{
    // The column order must match the SELECTs in review and read: with first = 1, stability is
    // column 1 and first_right column 6.
    return {row.real(first), row.real(first + 1), row.integer(first + 2), row.integer(first + 3),
        static_cast<int>(row.integer(first + 4)), row.integer(first + 5) != 0};
}

void writeState(RecordDatabase& database, std::int64_t questionId, const MemoryState& state)
{
    // question_id is the primary key, so a question without a row gets one and a question with a
    // row has it replaced whole.
    database
        .statement("INSERT OR REPLACE INTO memory_states(question_id, stability, difficulty, last_review, "
                   "first_review, reviews, first_right) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .bind(1, questionId)
        .bindReal(2, state.stability)
        .bindReal(3, state.difficulty)
        .bind(4, state.lastReviewMs)
        .bind(5, state.firstReviewMs)
        .bind(6, state.reviews)
        .bind(7, state.firstRight ? 1 : 0)
        .step();
}

// Adds the calibration's counts to the kept ones.
void addCounts(RecordDatabase& database, const RecallCalibration& calibration)
{
    const RecallCalibration::Bins& bins = calibration.bins();
    for (size_t bin = 0; bin < bins.size(); ++bin) {
        // Empty bins are skipped, so no zero rows are written.
        if (bins[bin].answers == 0)
            continue;
        // Example: a bin kept as 10 answers with 7 right, plus 1 answer with 1 right, becomes 11
        // and 8; a bin not kept yet is inserted with the new counts.
        database
            .statement("INSERT INTO recall_bins(bin, answers, right_answers) VALUES(?1, ?2, ?3) ON CONFLICT(bin) DO "
                       "UPDATE SET answers = answers + excluded.answers, "
                       "right_answers = right_answers + excluded.right_answers")
            .bind(1, static_cast<std::int64_t>(bin))
            .bind(2, bins[bin].answers)
            .bind(3, bins[bin].right)
            .step();
    }
}

} // namespace

void review(RecordDatabase& database, const std::string& question, bool right)
{
    SqliteStatement& select = database.statement(
        "SELECT q.id, m.stability, m.difficulty, m.last_review, m.first_review, m.reviews, m.first_right "
        "FROM questions AS q LEFT JOIN memory_states AS m ON m.question_id = q.id WHERE q.question = ?1");
    select.bind(1, question);
    // A question text not in questions: nothing is written and no counts change.
    if (!select.step())
        return;
    const std::int64_t id = select.integer(0);
    // The LEFT JOIN gives NULL memory columns for a question never reviewed, which starts from the
    // default state.
    MemoryState state = select.isNull(1) ? MemoryState() : stateAt(select, 1);
    // Reset before the writes so the cached statement holds no open read and is ready for its next
    // use.
    select.reset();
    // A fresh calibration collects only this answer's count, which addCounts adds to the kept
    // bins.
    RecallCalibration noted;
    // The moment used is the one the operation was queued at, not the clock at the time it runs.
    noteReview(memoryModel(), state, noted, right, database.queuedAtMs());
    writeState(database, id, state);
    addCounts(database, noted);
}

CandidateMemory read(RecordDatabase& database)
{
    CandidateMemory memory;
    SqliteStatement& states = database.statement(
        "SELECT q.question, m.stability, m.difficulty, m.last_review, m.first_review, m.reviews, m.first_right "
        "FROM memory_states AS m JOIN questions AS q ON q.id = m.question_id");
    // questions.question is UNIQUE, so each text comes at most once.
    while (states.step())
        memory.states.insert_or_assign(states.bytes(0), stateAt(states, 1));

    // Bins start at zero; a bin without a row stays empty.
    RecallCalibration::Bins bins {};
    SqliteStatement& counts = database.statement("SELECT bin, answers, right_answers FROM recall_bins");
    while (counts.step()) {
        const std::int64_t bin = counts.integer(0);
        // A kept bin outside 0 to binCount - 1 is ignored rather than indexing past the array.
        if (bin >= 0 && bin < RecallCalibration::binCount)
            bins[static_cast<size_t>(bin)] = {counts.integer(1), counts.integer(2)};
    }
    memory.calibration = RecallCalibration(bins);
    return memory;
}

void rebuild(RecordDatabase& database)
{
    // Both tables are emptied first so the replay does not add to the counts already kept.
    database.execute("DELETE FROM memory_states; DELETE FROM recall_bins");
    // One calibration gathers every answer of every question and is written once at the end.
    RecallCalibration calibration;
    // Each question's answers in the order given, from the index alone.
    SqliteStatement& answers
        = database.statement("SELECT question_id, correct, answered_at FROM answers ORDER BY question_id, id");
    // -1 stands for no question yet.
    std::int64_t current = -1;
    MemoryState state;
    while (answers.step()) {
        const std::int64_t id = answers.integer(0);
        // Example: rows for questions 5, 5, 8 write 5's state when 8 arrives; 8's state is written
        // after the loop.
        if (id != current) {
            if (current >= 0)
                writeState(database, current, state);
            current = id;
            state = MemoryState();
        }
        // Each answer is replayed at its own answered_at moment.
        noteReview(memoryModel(), state, calibration, answers.integer(1) != 0, answers.integer(2));
    }
    // With no answers at all nothing is written here.
    if (current >= 0)
        writeState(database, current, state);
    addCounts(database, calibration);
}

} // namespace lunvexa::RecordMemory
