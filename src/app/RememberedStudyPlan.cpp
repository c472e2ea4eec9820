/*
 * Reads and queues the study plan's two choices as texts under their own keys in the learning
 * record: the new questions a day as a decimal integer, and the exam date as an ISO date, with an
 * empty text for no date.
 */
#include "RememberedStudyPlan.h"

#include "common/NumberText.h"
#include "record/LearningRecord.h"
#include "record/RecordSettings.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace lunvexa::RememberedStudyPlan {

namespace {

// The record's keys; the date is kept as "yyyy-MM-dd", none as an empty text.
constexpr const char* examDateKey = "studyPlan.examDate";
constexpr const char* newPerDayKey = "studyPlan.newPerDay";

} // namespace

NewQuestionRule read(LearningRecord& record)
{
    NewQuestionRule rule;
    if (const std::optional<std::string> kept = record.read(RecordSettings::get, newPerDayKey)) {
        int perDay = 0;
        // A kept number is used only when from_chars takes the whole text, so "12x" or an empty
        // text leave the default, while "5000" is clamped to maxPerDay.
        const auto [end, error] = std::from_chars(kept->data(), kept->data() + kept->size(), perDay);
        if (error == std::errc() && end == kept->data() + kept->size())
            rule.perDay = std::clamp(perDay, NewQuestionRule::minPerDay, NewQuestionRule::maxPerDay);
    }
    if (const std::optional<std::string> kept = record.read(RecordSettings::get, examDateKey)) {
        // An empty or malformed text gives an invalid date, which leaves examDate empty.
        const QDate date = QDate::fromString(QString::fromLatin1(*kept), Qt::ISODate);
        if (date.isValid())
            rule.examDate = date;
    }
    return rule;
}

void keepExamDate(LearningRecord& record, std::optional<QDate> date)
{
    record.write(RecordSettings::put, examDateKey, date ? date->toString(Qt::ISODate).toStdString() : std::string());
}

void keepNewPerDay(LearningRecord& record, int perDay)
{
    record.write(RecordSettings::put, newPerDayKey, integerText(perDay));
}

} // namespace lunvexa::RememberedStudyPlan
