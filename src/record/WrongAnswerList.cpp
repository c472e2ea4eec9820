/*
 * Keeps the wrong-answer list in step in three places: the table's rows, the streak map and the
 * record. Restore reads the kept rows, streaks and count in one read, and should run before any
 * answer is noted. Each later change edits the map and the table at once, then queues the record's
 * write. A right answer counts only for a question the map holds.
 */
#include "WrongAnswerList.h"

#include "LearningRecord.h"
#include "RecordSettings.h"
#include "RecordWrongAnswers.h"

#include "bank/QuestionTable.h"
#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace lunvexa {

namespace {

// The record's key of the count "连对移出".
const std::string rightInARowKey = "wrongAnswers.rightInARowToLeave";

// The count as kept; 0 for none kept, or kept as no number.
int keptCount(const std::optional<std::string>& kept)
{
    int count = 0;
    if (!kept)
        return count;
    // The whole text must parse with no error, so "12a" or an empty text give 0; a negative number
    // passes here and the clamp in restore raises it to 0.
    const auto [end, error] = std::from_chars(kept->data(), kept->data() + kept->size(), count);
    return error == std::errc() && end == kept->data() + kept->size() ? count : 0;
}

} // namespace

WrongAnswerList::WrongAnswerList(QuestionTable& table, LearningRecord& record)
    : m_table(table)
    , m_record(record)
{
}

int WrongAnswerList::restore()
{
    std::vector<QuestionRow> rows;
    std::vector<QuestionStanding> standings;
    std::optional<std::string> kept;
    m_record.read([&](RecordDatabase& database) {
        rows = RecordWrongAnswers::list(database);
        standings = RecordWrongAnswers::standings(database);
        kept = RecordSettings::get(database, rightInARowKey);
    });
    m_table.appendRows(std::move(rows));
    for (QuestionStanding& standing : standings)
        m_streaks.insert_or_assign(std::move(standing.question), standing.rightStreak);
    m_rightInARowToLeave = std::clamp(keptCount(kept), 0, maxRightInARow);
    return m_rightInARowToLeave;
}

void WrongAnswerList::noteAnswer(const QuestionRow& question, bool correct)
{
    if (!correct) {
        append(question);
        return;
    }
    const auto listed = m_streaks.find(question.question);
    if (listed == m_streaks.end())
        return;
    ++listed->second;
    // The check runs only after an increment. With count 2 and a streak of 1, a right answer makes
    // 2 and the question leaves. A count lowered below a streak of 5 removes the question at its
    // next right answer.
    if (m_rightInARowToLeave == 0 || listed->second < m_rightInARowToLeave)
        return;
    m_streaks.erase(listed);
    m_table.deleteQuestionRows(question.question);
    m_record.write(RecordWrongAnswers::removeQuestion, question.question);
}

void WrongAnswerList::append(const QuestionRow& row)
{
    // A wrong answer restarts the streak at 0, even for a question already listed, and adds one
    // more row for it.
    m_streaks.insert_or_assign(row.question, 0);
    m_table.appendRows({row});
    m_record.write(RecordWrongAnswers::append, {row});
}

void WrongAnswerList::clear()
{
    m_streaks.clear();
    m_table.deleteAllRows();
    m_record.write(RecordWrongAnswers::clear);
}

void WrongAnswerList::setRightInARowToLeave(int count)
{
    // The clamped value is what the record stores, so restore reads back a count in range.
    m_rightInARowToLeave = std::clamp(count, 0, maxRightInARow);
    m_record.write(RecordSettings::put, rightInARowKey, integerText(m_rightInARowToLeave));
}

} // namespace lunvexa
