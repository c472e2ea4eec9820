#include "RecordExams.h"

#include "RecordDatabase.h"

namespace lunvexa::RecordExams {

void saveInProgress(RecordDatabase& database, std::int64_t id, const std::string& snapshot)
{
    database.statement("INSERT OR REPLACE INTO exams_in_progress(id, saved_at, snapshot) VALUES(?1, ?2, ?3)")
        .bind(1, id)
        .bind(2, database.queuedAtMs())
        .bind(3, snapshot)
        .step();
}

void removeInProgress(RecordDatabase& database, std::int64_t id)
{
    database.statement("DELETE FROM exams_in_progress WHERE id = ?1").bind(1, id).step();
}

std::vector<std::int64_t> inProgress(RecordDatabase& database)
{
    std::vector<std::int64_t> ids;
    SqliteStatement& select = database.statement("SELECT id FROM exams_in_progress ORDER BY saved_at DESC, id");
    while (select.step())
        ids.push_back(select.integer(0));
    return ids;
}

std::optional<std::string> snapshotInProgress(RecordDatabase& database, std::int64_t id)
{
    SqliteStatement& select = database.statement("SELECT snapshot FROM exams_in_progress WHERE id = ?1");
    select.bind(1, id);
    return select.step() ? std::optional(select.bytes(0)) : std::nullopt;
}

void addResult(RecordDatabase& database, const ExamResult& result)
{
    SqliteStatement& insert = database.statement(
        "INSERT INTO exam_results(finished_at, category, question_count, right_count, score_text, passed, pass_mark, "
        "seconds_used, forecast_expected, forecast_low, forecast_high, forecast_pass) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    insert.bind(1, database.queuedAtMs())
        .bind(2, result.category)
        .bind(3, result.questionCount)
        .bind(4, result.rightCount)
        .bind(5, result.scoreText)
        .bind(6, result.passed ? 1 : 0)
        .bind(7, result.passMark)
        .bind(8, result.secondsUsed);
    if (const std::optional<ExamForecast>& forecast = result.forecast) {
        insert.bind(9, forecast->expectedTenths)
            .bind(10, forecast->lowTenths)
            .bind(11, forecast->highTenths)
            .bind(12, forecast->passTenths);
    } else {
        for (int parameter = 9; parameter <= 12; ++parameter)
            insert.bindNull(parameter);
    }
    insert.step();
}

std::vector<RecordedExamResult> results(RecordDatabase& database)
{
    std::vector<RecordedExamResult> results;
    SqliteStatement& select = database.statement(
        "SELECT finished_at, category, question_count, right_count, score_text, passed, pass_mark, seconds_used, "
        "forecast_expected, forecast_low, forecast_high, forecast_pass FROM exam_results "
        "ORDER BY finished_at DESC, id DESC");
    while (select.step()) {
        const auto number = [&select](int column) { return static_cast<int>(select.integer(column)); };
        std::optional<ExamForecast> forecast;
        if (!select.isNull(8))
            forecast = ExamForecast {number(8), number(9), number(10), number(11)};
        results.push_back({select.integer(0),
            {select.bytes(1), number(2), number(3), select.bytes(4), select.integer(5) != 0, number(6), number(7),
                forecast}});
    }
    return results;
}

} // namespace lunvexa::RecordExams
