#include "RememberedExamSettings.h"

#include "common/NumberText.h"
#include "record/LearningRecord.h"
#include "record/RecordSettings.h"

#include <charconv>
#include <optional>
#include <string>

namespace lunvexa::RememberedExamSettings {

namespace {

// The record's key of each setting.
const char* keyOf(Setting setting)
{
    switch (setting) {
    case Setting::questionCount:
        return "mockExam.questionCount";
    case Setting::minutes:
        return "mockExam.minutes";
    case Setting::passMark:
        return "mockExam.passMark";
    }
    return "";
}

int keptOr(LearningRecord& record, Setting setting, int fallback)
{
    const std::optional<std::string> kept = record.read(RecordSettings::get, keyOf(setting));
    if (!kept)
        return fallback;
    int value = 0;
    const auto [end, error] = std::from_chars(kept->data(), kept->data() + kept->size(), value);
    return error == std::errc() && end == kept->data() + kept->size() ? value : fallback;
}

} // namespace

ExamSettings read(LearningRecord& record)
{
    const ExamSettings defaults;
    return {keptOr(record, Setting::questionCount, defaults.questionCount),
        keptOr(record, Setting::minutes, defaults.minutes), keptOr(record, Setting::passMark, defaults.passMark)};
}

void keep(LearningRecord& record, Setting setting, int value)
{
    record.write(RecordSettings::put, keyOf(setting), integerText(value));
}

} // namespace lunvexa::RememberedExamSettings
