#include "StoreRows.h"

#include "bank/RowStore.h"

std::vector<lunvexa::QuestionRow> rowsOf(const lunvexa::RowStore& rows)
{
    std::vector<lunvexa::QuestionRow> texts;
    texts.reserve(rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        texts.push_back(rows.view(row).toRow());
    return texts;
}
