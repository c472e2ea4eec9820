#pragma once

#include "bank/QuestionRow.h"

#include <vector>

namespace lunvexa {
class RowStore;
} // namespace lunvexa

// The rows of a store as texts, to compare with the rows a test expects.
std::vector<lunvexa::QuestionRow> rowsOf(const lunvexa::RowStore& rows);
