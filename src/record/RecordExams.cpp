/*
 * Stores each mock exam in progress as a snapshot row in exams_in_progress plus a log of change
 * rows in exam_changes, and stores handed-in results in exam_results. savePaper starts or restarts
 * an exam's log, and addChange appends to it only while the snapshot row exists. removeInProgress
 * drops both, and savedInProgress reads back the paper, then its changes by id. Rows are stamped
 * with the database's queued moment, so it is set before each operation. addResult and results map
 * an ExamResult to a row of 21 columns and back, with NULL forecasts meaning none.
 */
#include "RecordExams.h"

#include "RecordDatabase.h"

namespace lunvexa::RecordExams {

void savePaper(RecordDatabase& database, std::int64_t id, const std::string& paper)
{
    // OR REPLACE overwrites an earlier snapshot with the same id; its old changes are deleted
    // next, since they belonged to the replaced paper.
    database.statement("INSERT OR REPLACE INTO exams_in_progress(id, saved_at, snapshot) VALUES(?1, ?2, ?3)")
        .bind(1, id)
        .bind(2, database.queuedAtMs())
        .bind(3, paper)
        .step();
    database.statement("DELETE FROM exam_changes WHERE exam_id = ?1").bind(1, id).step();
}

void addChange(RecordDatabase& database, std::int64_t id, const std::string& change)
{
    // The EXISTS guard drops a change for an exam removed or never saved, rather than leaving a
    // row with no paper.
    database
        .statement("INSERT INTO exam_changes(exam_id, saved_at, change) SELECT ?1, ?2, ?3 WHERE EXISTS "
                   "(SELECT 1 FROM exams_in_progress WHERE id = ?1)")
        .bind(1, id)
        .bind(2, database.queuedAtMs())
        .bind(3, change)
        .step();
}

void removeInProgress(RecordDatabase& database, std::int64_t id)
{
    database.statement("DELETE FROM exams_in_progress WHERE id = ?1").bind(1, id).step();
    database.statement("DELETE FROM exam_changes WHERE exam_id = ?1").bind(1, id).step();
}

std::vector<std::int64_t> inProgress(RecordDatabase& database)
{
    std::vector<std::int64_t> ids;
    // Saved last: its paper, or its last change.
    SqliteStatement& select = database.statement(
        "SELECT id FROM exams_in_progress AS exam ORDER BY max(saved_at, coalesce((SELECT saved_at FROM "
        "exam_changes WHERE exam_id = exam.id ORDER BY id DESC LIMIT 1), 0)) DESC, id");
    // Ties on the moment fall back to the lower id; an exam with no changes sorts by its paper's
    // saved_at, since coalesce gives 0.
    while (select.step())
        ids.push_back(select.integer(0));
    return ids;
}

std::optional<SavedExam> savedInProgress(RecordDatabase& database, std::int64_t id)
{
    SqliteStatement& kept = database.statement("SELECT 1 FROM exams_in_progress WHERE id = ?1");
    kept.bind(1, id);
    if (!kept.step())
        return std::nullopt;
    // Resets the probe so that its read is finished before the blob and change reads follow.
    kept.reset();
    // The id is the row's rowid.
    SavedExam saved {database.blob("exams_in_progress", "snapshot", id), {}};
    // Counted first: a long exam has hundreds of thousands, which a growing list would copy.
    SqliteStatement& count = database.statement("SELECT count(*) FROM exam_changes WHERE exam_id = ?1");
    count.bind(1, id).step();
    saved.changes.reserve(static_cast<size_t>(count.integer(0)));
    count.reset();
    // Rows come back by id, the order in which they are replayed onto the paper.
    SqliteStatement& changes = database.statement("SELECT change FROM exam_changes WHERE exam_id = ?1 ORDER BY id");
    changes.bind(1, id);
    while (changes.step())
        saved.changes.push_back(changes.bytes(0));
    return saved;
}

void addResult(RecordDatabase& database, const ExamResult& result)
{
    const PaperMarks& marks = result.marks;
    SqliteStatement& insert = database.statement(
        "INSERT INTO exam_results(finished_at, category, question_count, right_count, score_text, passed, pass_mark, "
        "seconds_used, by_type, true_false_count, single_count, multiple_count, true_false_halves, single_halves, "
        "multiple_halves, earned_halves, full_mark_halves, forecast_expected, forecast_low, forecast_high, "
        "forecast_pass) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)");
    insert.bind(1, database.queuedAtMs())
        .bind(2, result.category)
        .bind(3, result.questionCount)
        .bind(4, result.rightCount)
        .bind(5, result.scoreText)
        .bind(6, result.passed ? 1 : 0)
        .bind(7, result.passMark)
        .bind(8, result.secondsUsed)
        .bind(9, marks.byType ? 1 : 0)
        .bind(10, marks.counts[0])
        .bind(11, marks.counts[1])
        .bind(12, marks.counts[2])
        .bind(13, marks.pointHalves[0])
        .bind(14, marks.pointHalves[1])
        .bind(15, marks.pointHalves[2])
        .bind(16, marks.earnedHalves)
        .bind(17, marks.fullMarkHalves);
    // A result without a forecast writes NULL into all four forecast columns; results checks only
    // column 17 to tell the cases apart.
    if (const std::optional<ExamForecast>& forecast = result.forecast) {
        insert.bind(18, forecast->expectedTenths)
            .bind(19, forecast->lowTenths)
            .bind(20, forecast->highTenths)
            .bind(21, forecast->passTenths);
    } else {
        for (int parameter = 18; parameter <= 21; ++parameter)
            insert.bindNull(parameter);
    }
    insert.step();
}

std::vector<RecordedExamResult> results(RecordDatabase& database)
{
    std::vector<RecordedExamResult> results;
    // Newest first; results finished at the same millisecond fall back to the later id first.
    SqliteStatement& select = database.statement(
        "SELECT finished_at, category, question_count, right_count, score_text, passed, pass_mark, seconds_used, "
        "by_type, true_false_count, single_count, multiple_count, true_false_halves, single_halves, "
        "multiple_halves, earned_halves, full_mark_halves, forecast_expected, forecast_low, forecast_high, "
        "forecast_pass FROM exam_results ORDER BY finished_at DESC, id DESC");
    while (select.step()) {
        // Narrows an integer column to int; the half-point totals in columns 15 and 16 are read as
        // 64-bit instead.
        const auto number = [&select](int column) { return static_cast<int>(select.integer(column)); };
        const PaperMarks marks {select.integer(8) != 0, {number(9), number(10), number(11)},
            {number(12), number(13), number(14)}, select.integer(15), select.integer(16)};
        std::optional<ExamForecast> forecast;
        if (!select.isNull(17))
            forecast = ExamForecast {number(17), number(18), number(19), number(20)};
        // addResult stores column 5 as 0 or 1; any nonzero value reads as passed.
        results.push_back({select.integer(0),
            {select.bytes(1), number(2), number(3), select.bytes(4), select.integer(5) != 0, number(6), number(7),
                marks, forecast}});
    }
    return results;
}

} // namespace lunvexa::RecordExams
