#pragma once

#include "bank/ImportedBank.h"
#include "bank/QuestionRow.h"

#include <memory>
#include <string_view>
#include <vector>

namespace lunvexa {
class RowStore;
} // namespace lunvexa

// The rows of a store as texts, to compare with the rows a test expects.
std::vector<lunvexa::QuestionRow> rowsOf(const lunvexa::RowStore& rows);

// The bank a GBK file of the text imports as, with CR LF line ends, made without a file.
std::unique_ptr<lunvexa::ImportedBank> importedBank(std::string_view text);
