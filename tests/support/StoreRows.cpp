/*
 * Turns a row store into plain rows for comparison and builds an imported bank straight from text
 * in memory by scanning it as a finished file.
 */
#include "StoreRows.h"

#include "bank/BankLineScan.h"
#include "bank/RowStore.h"

#include <cstring>

std::vector<lunvexa::QuestionRow> rowsOf(const lunvexa::RowStore& rows)
{
    std::vector<lunvexa::QuestionRow> texts;
    texts.reserve(rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        texts.push_back(rows.view(row).toRow());
    return texts;
}

std::unique_ptr<lunvexa::ImportedBank> importedBank(std::string_view text)
{
    auto bytes = std::make_unique<char[]>(text.size());
    std::memcpy(bytes.get(), text.data(), text.size());
    lunvexa::BankLineScan scan(false);
    scan.finish(bytes.get(), text.size());
    const size_t end = *scan.textEnd();
    // The bank takes ownership of the copied bytes, the scanned lines and the end of the text.
    return std::make_unique<lunvexa::ImportedBank>(std::move(bytes), end, scan.takeLines());
}
