#pragma once

#include "GbkPrinting.h"

#include "record/RecordStatistics.h"

#include <QTest>

#include <vector>

// Failure output for the record's rows: one line each, GBK bytes escaped as GbkPrinting does.
namespace QTest {
template <> char* toString(const std::vector<lunvexa::CategoryStatistics>& items);
template <> char* toString(const std::vector<lunvexa::DayStatistics>& items);
template <> char* toString(const std::vector<lunvexa::FrequentMistake>& items);
template <> char* toString(const std::vector<lunvexa::QuestionStanding>& items);
template <> char* toString(const std::vector<lunvexa::RecordedExamResult>& items);
} // namespace QTest
