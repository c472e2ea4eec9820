/*
 * Keeps the mock exam's and practice's settings in the learning record as integer text under fixed
 * keys. keep writes one value. read builds an ExamRequest, taking each kept value where it parses
 * and the request's default otherwise. readShuffledPracticeOptions reads the practice flag the
 * same way.
 */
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
    // Values are found again only under these same strings, so changing a key makes earlier kept
    // values unreadable. The points keys hold half-points, matching pointHalves.
    switch (setting) {
    case Setting::questionCount:
        return "mockExam.questionCount";
    case Setting::minutes:
        return "mockExam.minutes";
    case Setting::passMark:
        return "mockExam.passMark";
    case Setting::paperMode:
        return "mockExam.paperMode";
    case Setting::trueFalseCount:
        return "mockExam.trueFalseCount";
    case Setting::singleCount:
        return "mockExam.singleCount";
    case Setting::multipleCount:
        return "mockExam.multipleCount";
    case Setting::trueFalsePoints:
        return "mockExam.trueFalseHalfPoints";
    case Setting::singlePoints:
        return "mockExam.singleHalfPoints";
    case Setting::multiplePoints:
        return "mockExam.multipleHalfPoints";
    case Setting::shuffledOptions:
        return "mockExam.shuffledOptions";
    case Setting::shuffledPracticeOptions:
        return "practice.shuffledOptions";
    }
    return "";
}

int keptOr(LearningRecord& record, Setting setting, int fallback)
{
    // A setting never kept falls back.
    const std::optional<std::string> kept = record.read(RecordSettings::get, keyOf(setting));
    if (!kept)
        return fallback;
    int value = 0;
    const auto [end, error] = std::from_chars(kept->data(), kept->data() + kept->size(), value);
    // Only a string that is a whole integer counts: "12" gives 12, while "12a" or a number beyond
    // int's range gives the fallback.
    return error == std::errc() && end == kept->data() + kept->size() ? value : fallback;
}

} // namespace

ExamRequest read(LearningRecord& record)
{
    ExamRequest request;
    ExamSettings& settings = request.settings;
    settings.questionCount = keptOr(record, Setting::questionCount, settings.questionCount);
    settings.minutes = keptOr(record, Setting::minutes, settings.minutes);
    settings.passMark = keptOr(record, Setting::passMark, settings.passMark);
    PaperComposition& composition = request.composition;
    // Any kept value other than byType's, including unknown ones, means random.
    const bool byType
        = keptOr(record, Setting::paperMode, static_cast<int>(composition.mode)) == static_cast<int>(PaperMode::byType);
    composition.mode = byType ? PaperMode::byType : PaperMode::random;
    // For each type, the count and the point halves are read under the settings at the same index
    // of typeCounts and typePoints.
    for (std::size_t type = 0; type < composition.counts.size(); ++type) {
        composition.counts[type] = keptOr(record, typeCounts[type], composition.counts[type]);
        composition.pointHalves[type] = keptOr(record, typePoints[type], composition.pointHalves[type]);
    }
    // On only when kept as 1; missing or any other value means off.
    request.shuffledOptions = keptOr(record, Setting::shuffledOptions, 0) == 1;
    return request;
}

bool readShuffledPracticeOptions(LearningRecord& record)
{
    return keptOr(record, Setting::shuffledPracticeOptions, 0) == 1;
}

void keep(LearningRecord& record, Setting setting, int value)
{
    // Stored as decimal text so keptOr can parse it back with from_chars.
    record.write(RecordSettings::put, keyOf(setting), integerText(value));
}

} // namespace lunvexa::RememberedExamSettings
