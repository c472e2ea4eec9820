#include "BankSave.h"

#include "BankFileText.h"
#include "BankFileWriter.h"
#include "QuestionTable.h"

#include "common/AppState.h"
#include "common/NumberText.h"
#include "common/ProgressThrottle.h"
#include "common/StatusReporter.h"

namespace lunvexa {

namespace {

constexpr const char* failedMessage = " 导出失败";

bool isBankIncomplete(AppState& state)
{
    std::lock_guard lock(state.mutex);
    return state.bankIncomplete;
}

void saveBank(const Category& category, const QString& programDir, AppState& state, const QuestionTable& bank,
    StatusReporter& status)
{
    // The list lacks rows of the file: writing it would drop them.
    if (!category.wrongAnswers && isBankIncomplete(state)) {
        status.showStamped(" 题库文件未能完整读取, 为保护原文件未保存");
        return;
    }
    // One snapshot: rows appended meanwhile wait for the next save.
    const RowStore rows = bank.snapshot();
    const auto count = static_cast<long long>(rows.size());
    ProgressThrottle progress(status, "导出中...共", "个");
    const BankFileBytes bytes(rows, [&progress](long long done) { progress.report(done); });
    progress.finish(count);

    if (category.wrongAnswers) {
        status.showStamped(" 暂不支持错题导出");
        return;
    }
    if (writeBankFile(bankFilePath(programDir, category.caption), bytes.pieces()))
        status.showStamped(" 导出完成...共" + integerText(count) + "个");
    else
        status.showStamped(failedMessage);
}

} // namespace

void saveCategoryBank(const Category& category, const QString& programDir, AppState& state, const QuestionTable& bank,
    StatusReporter& status) noexcept
{
    try {
        saveBank(category, programDir, state, bank, status);
    } catch (...) {
        // Out of memory, most likely: the old file is untouched, and the action thread must not
        // end the program.
        try {
            status.showStamped(failedMessage);
        } catch (...) {
            // Not even the message could be shown; the program goes on.
        }
    }
}

} // namespace lunvexa
