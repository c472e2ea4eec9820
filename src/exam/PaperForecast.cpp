/*
 * Builds the sections of a mock paper from the bank rows and one recall chance per row, then hands
 * them to forecastScore. forecastPaper derives the recalls from the candidate's memory at a given
 * moment. forecastNow reads that memory and the moment together inside one record read, then
 * forecasts. examForecast copies the four forecast values into the form the record keeps.
 */
#include "PaperForecast.h"

#include "bank/RowStore.h"
#include "practice/QuestionType.h"
#include "record/ExamDayRecall.h"
#include "record/LearningRecord.h"
#include "record/RecordMemory.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lunvexa {

std::vector<PaperSection> paperSections(const RowStore& bank, std::span<const double> recalls,
    const PaperComposition& composition, const ExamSettings& settings)
{
    // Only rows that have both a bank entry and a recall are used, so any surplus on either side
    // is ignored.
    const size_t rows = std::min(bank.size(), recalls.size());
    // In random mode there is one section over all rows, with the settings' count and 1 point per
    // question. The composition's counts and points play no part.
    if (composition.mode == PaperMode::random)
        return {{std::vector<double>(recalls.begin(), recalls.begin() + static_cast<long>(rows)),
            settings.questionCount, 1}};

    std::array<std::vector<double>, paperTypeOrder.size()> pools;
    TypeCounts held {};
    // Each row's type comes from its options and answer. Recalls are pooled by type in bank order,
    // and `held` counts the rows of each type.
    for (size_t row = 0; row < rows; ++row) {
        const RowView view = bank.view(row);
        const size_t type = typeIndex(questionTypeOf(view.options, view.answer));
        pools[type].push_back(recalls[row]);
        ++held[type];
    }
    // Counts are capped by what each pool holds. For example, 40 true/false asked with 25 held
    // makes a section of 25.
    const PaperComposition bounded = composition.bounded(held);
    std::vector<PaperSection> sections;
    for (const QuestionType type : paperTypeOrder) {
        const size_t index = typeIndex(type);
        // A type whose bounded count is 0 yields no section. Each pool is moved because it is used
        // only once.
        if (bounded.counts[index] > 0)
            sections.push_back({std::move(pools[index]), bounded.counts[index], bounded.pointHalves[index]});
    }
    return sections;
}

ScoreForecast forecastPaper(const RowStore& bank, const CandidateMemory& memory, const PaperComposition& composition,
    const ExamSettings& settings, std::int64_t atMs)
{
    std::vector<std::string_view> questions;
    questions.reserve(bank.size());
    // Questions are collected in bank order, so the recall at each index belongs to the same row.
    for (size_t row = 0; row < bank.size(); ++row)
        questions.push_back(bank.view(row).question);
    const std::vector<double> recalls
        = recallsAt(MemoryModel(), questions, memory.states, atMs, memory.calibration.fitted());
    return forecastScore(paperSections(bank, recalls, composition, settings), settings.passMark);
}

ScoreForecast forecastNow(
    LearningRecord& record, const RowStore& bank, const PaperComposition& composition, const ExamSettings& settings)
{
    CandidateMemory memory;
    std::int64_t nowMs = 0;
    record.read([&](RecordDatabase& database) {
        memory = RecordMemory::read(database);
        // The moment comes from the database's queue time, read in the same callback as the
        // memory.
        nowMs = database.queuedAtMs();
    });
    return forecastPaper(bank, memory, composition, settings, nowMs);
}

ExamForecast examForecast(const ScoreForecast& forecast)
{
    return {forecast.expectedTenths, forecast.lowTenths, forecast.highTenths, forecast.passTenths};
}

} // namespace lunvexa
