#include "BankSearch.h"

#include "bank/QuestionTable.h"
#include "common/NumberText.h"
#include "common/ProgressThrottle.h"
#include "common/StatusReporter.h"
#include "common/TextPrimitives.h"

#include <vector>

namespace lunvexa {

void searchBank(
    const std::string& searchText, const QuestionTable& bank, QuestionTable& results, StatusReporter& status)
{
    results.deleteAllRows();
    ProgressThrottle progress(status, "查询中中...题目数量", "个");
    std::vector<QuestionRow> hits;
    std::string searched;
    bank.readRows([&](std::span<const QuestionRow> rows) {
        for (const QuestionRow& row : rows) {
            searched.assign(row.question).append(row.options);
            if (findText(searched, searchText) != -1) {
                hits.push_back(row);
                progress.report(static_cast<long long>(hits.size()));
            }
        }
    });
    const auto count = static_cast<long long>(hits.size());
    results.appendRows(std::move(hits));
    progress.finish(count);
    status.showStamped(" 查询完成...题目数量" + integerText(count) + "个");
}

std::string searchHitText(const QuestionRow& hit)
{
    return hit.question + "\r\n【正确答案: " + hit.answer + "】\r\n\r\n【全部答案: " + hit.options + "】";
}

} // namespace lunvexa
