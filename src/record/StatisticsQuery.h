#pragma once

#include "RecordStatistics.h"

#include <vector>

namespace lunvexa {

class RecordDatabase;

// The statistics of the page "学习记录", for LearningRecord::read.
namespace StatisticsQuery {

// The record at the moment the read was queued; the banks are the five bank categories'
// captions and question texts. An empty record reads as every bank never answered.
RecordStatistics read(RecordDatabase& database, const std::vector<BankQuestions>& banks);

} // namespace StatisticsQuery

} // namespace lunvexa
