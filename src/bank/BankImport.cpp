#include "BankImport.h"

#include "BankFile.h"
#include "ProgressThrottle.h"
#include "QuestionTable.h"

#include "common/AppState.h"
#include "common/ExamPage.h"
#include "common/NumberText.h"
#include "common/StatusReporter.h"

#include <string>

namespace lunvexa {

namespace {

constexpr const char* cannotOpenMessage = " 文件被占用,打开失败";

std::string importedMessage(long long count)
{
    return " 导入成功,合计" + integerText(count) + "题目";
}

// Reads the category's file into the bank list. False when the file cannot be opened.
bool importBankFile(const QString& path, QuestionTable& bank, StatusReporter& status)
{
    ProgressThrottle progress(status, "导入中...合计", "题目");
    std::optional<std::vector<QuestionRow>> rows
        = loadBankRows(path, [&progress](long long lines) { progress.report(lines); });
    if (!rows)
        return false;
    if (rows->empty()) {
        status.showStamped(" 导入失败");
        return true;
    }
    const auto count = static_cast<long long>(rows->size());
    bank.appendRows(std::move(*rows));
    progress.finish(count);
    status.showStamped(importedMessage(count));
    return true;
}

void setBankUnread(AppState& state, bool unread)
{
    std::lock_guard lock(state.mutex);
    state.bankUnread = unread;
}

// Every import starts from an empty draw pool and bank list.
void emptyBank(AppState& state, QuestionTable& bank)
{
    {
        std::lock_guard lock(state.mutex);
        state.drawPool = {};
    }
    bank.deleteAllRows();
}

// The bank list does not hold the file's rows: saves and captures wait for the next import.
void reportUnopened(AppState& state, StatusReporter& status)
{
    setBankUnread(state, true);
    status.showStamped(cannotOpenMessage);
}

void importBank(const Category& category, const QString& programDir, AppState& state, QuestionTable& bank,
    const QuestionTable& wrongAnswers, ExamPage& page, StatusReporter& status)
{
    emptyBank(state, bank);

    if (category.wrongAnswers) {
        copyWrongAnswersToBank(wrongAnswers, bank);
        fillDrawPool(state, bank);
        status.showStamped(importedMessage(bank.rowCount()));
    } else {
        if (!importBankFile(bankFilePath(programDir, category.caption), bank, status)) {
            reportUnopened(state, status);
            return;
        }
        fillDrawPool(state, bank);
    }
    setBankUnread(state, false);

    page.setAnswerLabel({}, AnswerColour::cleared);
    for (int tag = 1; tag <= optionBoxCount; ++tag)
        page.setOptionTicked(tag, false);
    page.startDraw();
}

// An import that cannot finish ends as one whose file cannot be opened: empty lists, no draw.
void endAsUnopened(AppState& state, QuestionTable& bank, StatusReporter& status) noexcept
{
    try {
        emptyBank(state, bank);
        reportUnopened(state, status);
    } catch (...) {
        // Not even that could be done; the program goes on with what it has.
    }
}

} // namespace

void importCategoryBank(const Category& category, const QString& programDir, AppState& state, QuestionTable& bank,
    const QuestionTable& wrongAnswers, ExamPage& page, StatusReporter& status) noexcept
{
    try {
        importBank(category, programDir, state, bank, wrongAnswers, page, status);
    } catch (...) {
        // Out of memory, most likely, with a huge bank: the action thread must not end the program.
        endAsUnopened(state, bank, status);
    }
}

void copyWrongAnswersToBank(const QuestionTable& wrongAnswers, QuestionTable& bank)
{
    bank.appendRows(wrongAnswers.rows());
}

void fillDrawPool(AppState& state, const QuestionTable& bank)
{
    const int count = bank.rowCount();
    std::vector<std::string> pool;
    pool.reserve(static_cast<size_t>(count));
    for (int number = 1; number <= count; ++number)
        pool.push_back(integerText(number));
    std::lock_guard lock(state.mutex);
    state.drawPool = std::move(pool);
}

} // namespace lunvexa
