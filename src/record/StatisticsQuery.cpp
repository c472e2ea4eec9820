/*
 * Reads the learning statistics from the record. It builds one tally per answered question and
 * folds the tallies into per-bank summaries and the most-wrong list, then adds a per-day chart and
 * the exam results. Both day windows are anchored at the moment the read was queued, so every part
 * describes that same moment.
 */
#include "StatisticsQuery.h"

#include "DayWindow.h"
#include "RecordDatabase.h"
#include "RecordExams.h"
#include "StatisticsSummary.h"

namespace lunvexa::StatisticsQuery {

namespace {

// One tally per question answered, from the index alone; the latest answer's id and whether it
// was right come together as id * 2 + correct.
std::vector<QuestionTally> readTallies(RecordDatabase& database, const DayWindow& recent)
{
    // correct is 0 or 1 and ids differ by at least 1, so id * 2 decides the maximum. For example,
    // 7 right (15) and 9 wrong (18) give 18: the latest answer is 9, and it was wrong. The SUMs of
    // comparisons count the answers inside the window [?1, ?2). Answers whose question_id has no
    // row in questions drop out at the join.
    SqliteStatement& select = database.statement(
        "SELECT q.question, t.latest, t.answers, t.rights, t.recent, t.recent_rights "
        "FROM (SELECT question_id, MAX(id * 2 + correct) AS latest, COUNT(*) AS answers, SUM(correct) AS rights, "
        "SUM(answered_at >= ?1 AND answered_at < ?2) AS recent, "
        "SUM(correct AND answered_at >= ?1 AND answered_at < ?2) AS recent_rights "
        "FROM answers GROUP BY question_id) AS t JOIN questions AS q ON q.id = t.question_id");
    select.bind(1, recent.startMs()).bind(2, recent.endMs());
    std::vector<QuestionTally> tallies;
    while (select.step()) {
        const std::int64_t latest = select.integer(1);
        tallies.push_back({select.bytes(0), latest / 2, select.integer(2), select.integer(3), select.integer(4),
            select.integer(5), latest % 2 == 1});
    }
    return tallies;
}

// Every day of the chart, days without answers included.
std::vector<DayStatistics> readDays(RecordDatabase& database, const DayWindow& chart)
{
    std::vector<DayStatistics> days;
    // Every day is filled in first, so days without answers show zeros; each answer then adds 1 to
    // its day and adds its correct flag, 0 or 1.
    for (int index = 0; index < chart.dayCount(); ++index)
        days.push_back({chart.day(index)});
    SqliteStatement& select
        = database.statement("SELECT answered_at, correct FROM answers WHERE answered_at >= ?1 AND answered_at < ?2");
    select.bind(1, chart.startMs()).bind(2, chart.endMs());
    while (select.step()) {
        DayStatistics& day = days.at(static_cast<size_t>(chart.indexOf(select.integer(0))));
        ++day.answers;
        day.rightAnswers += select.integer(1);
    }
    return days;
}

// The questions answered wrong most often, each with the texts of its latest answer.
std::vector<FrequentMistake> readMostWrong(RecordDatabase& database, const std::vector<QuestionTally>& tallies)
{
    SqliteStatement& latestAnswer = database.statement("SELECT number, options, answer FROM answers WHERE id = ?1");
    std::vector<FrequentMistake> mistakes;
    for (const QuestionTally* tally : mostWrongTallies(tallies, mostWrongCount)) {
        latestAnswer.bind(1, tally->latestAnswerId);
        QuestionRow row;
        if (latestAnswer.step())
            row = {latestAnswer.bytes(0), tally->question, latestAnswer.bytes(1), latestAnswer.bytes(2)};
        // A returned row leaves the statement partway through its run, so the reset lets the next
        // bind take effect; an id with no row leaves the row's texts empty.
        latestAnswer.reset();
        mistakes.push_back({std::move(row), tally->answers - tally->rightAnswers, tally->answers});
    }
    return mistakes;
}

} // namespace

RecordStatistics read(RecordDatabase& database, const std::vector<BankQuestions>& banks)
{
    const std::int64_t now = database.queuedAtMs();
    const std::vector<QuestionTally> tallies = readTallies(database, DayWindow(now, recentDayCount));
    RecordStatistics statistics;
    statistics.categories = summariseCategories(banks, tallies);
    statistics.days = readDays(database, DayWindow(now, statisticsDayCount));
    statistics.mostWrong = readMostWrong(database, tallies);
    statistics.examResults = RecordExams::results(database);
    return statistics;
}

} // namespace lunvexa::StatisticsQuery
