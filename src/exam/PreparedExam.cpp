/*
 * Makes a PreparedExam in one of two ways. It can start a new exam from a paper, encoding its
 * bytes once, or rebuild an exam from stored paper bytes plus later changes. takePaper hands the
 * bytes out once.
 */
#include "PreparedExam.h"

#include "ExamPaper.h"

#include <utility>

namespace lunvexa {

PreparedExam::PreparedExam(ExamProgress progress, std::string paper)
    : m_progress(std::move(progress))
    , m_paper(std::move(paper))
{
}

std::optional<PreparedExam> PreparedExam::begin(
    ExamPaper paper, const ExamSettings& settings, std::string category, std::optional<ExamForecast> forecast)
{
    std::optional<ExamProgress> progress = ExamProgress::begun(std::move(paper), settings, std::move(category));
    if (!progress)
        return std::nullopt;
    // The forecast is attached before encoding, so the bytes are made from the progress as it will
    // be sat.
    progress->forecast = forecast;
    std::string bytes = progress->toBytes();
    return PreparedExam(std::move(*progress), std::move(bytes));
}

std::optional<PreparedExam> PreparedExam::left(std::string_view paper, std::span<const std::string> changes)
{
    std::optional<ExamProgress> progress = ExamProgress::fromBytes(paper, changes);
    if (!progress)
        return std::nullopt;
    // An exam left in progress has its paper stored already, so it carries no bytes.
    return PreparedExam(std::move(*progress), {});
}

std::string PreparedExam::takePaper()
{
    // Swapping in an empty string makes every later call return empty.
    return std::exchange(m_paper, {});
}

} // namespace lunvexa
