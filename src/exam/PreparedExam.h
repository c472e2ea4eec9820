#pragma once

#include "ExamProgress.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lunvexa {

struct ExamPaper;
struct ExamSettings;

// An exam ready to be sat, found consistent once, where it was made: a large exam takes a while
// to encode, read and check, so this is made off the window's thread, and sitting it (MockExam::sit)
// checks nothing again.
class PreparedExam final
{
public:
    // A new exam on the paper (ExamProgress::begun) with the forecast made for it, and its paper's
    // bytes to keep once; none for a paper without questions or one that is not consistent.
    static std::optional<PreparedExam> begin(ExamPaper paper, const ExamSettings& settings, std::string category,
        std::optional<ExamForecast> forecast = std::nullopt);
    // The exam left in progress that a paper and its changes since hold (ExamProgress::fromBytes);
    // none when they cannot be read. Its paper is kept already.
    static std::optional<PreparedExam> left(std::string_view paper, std::span<const std::string> changes);

    const ExamProgress& progress() const { return m_progress; }
    // The bytes of a new exam's paper; empty for an exam left in progress, and after the first call.
    std::string takePaper();

private:
    friend class MockExam;

    PreparedExam(ExamProgress progress, std::string paper);

    ExamProgress m_progress;
    std::string m_paper;
};

} // namespace lunvexa
