#include "BankImport.h"

#include "BankFileReader.h"
#include "QuestionTable.h"

#include "common/AppState.h"
#include "common/ExamPage.h"
#include "common/NumberText.h"
#include "common/ProgressThrottle.h"
#include "common/StatusReporter.h"

#include <string>

namespace lunvexa {

namespace {

constexpr const char* cannotOpenMessage = " 文件被占用,打开失败";

std::string importedMessage(long long count)
{
    return " 导入成功,合计" + integerText(count) + "题目";
}

void setBankIncomplete(AppState& state, bool incomplete)
{
    std::lock_guard lock(state.mutex);
    state.bankIncomplete = incomplete;
}

// The rows before the cut are in the list; the file holds more that a save would drop.
std::string cutShortMessage(long long cutAtLine, long long count)
{
    return " 导入不完整,文件第" + integerText(cutAtLine) + "行含结束符,只读取" + integerText(count) + "题目";
}

// Reads the category's file into the bank list, as far as it can be read.
BankRead importBankFile(const QString& path, QuestionTable& bank, AppState& state, StatusReporter& status)
{
    ProgressThrottle progress(status, "导入中...合计", "题目");
    BankLoad load = loadBank(path, [&progress](long long lines) { progress.report(lines); });
    // A missing file is a new category's: a save creates it. Any other file is saved over only
    // when the list holds all of it.
    setBankIncomplete(state, load.outcome == BankRead::cannotOpen || load.cutAtLine > 0);
    if (load.outcome != BankRead::read)
        return load.outcome;
    if (load.bank->lineCount() == 0) {
        status.showStamped(" 导入失败");
        return load.outcome;
    }
    const auto count = static_cast<long long>(load.bank->lineCount());
    // Built here, shown in one reset: the window's thread only swaps it in.
    bank.showRows(RowStore(std::move(load.bank)));
    progress.finish(count);
    status.showStamped(load.cutAtLine > 0 ? cutShortMessage(load.cutAtLine, count) : importedMessage(count));
    return load.outcome;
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

void importBank(const Category& category, const QString& programDir, AppState& state, QuestionTable& bank,
    const QuestionTable& wrongAnswers, ExamPage& page, StatusReporter& status)
{
    emptyBank(state, bank);

    if (category.wrongAnswers) {
        setBankIncomplete(state, false);
        copyWrongAnswersToBank(wrongAnswers, bank);
        fillDrawPool(state, bank);
        status.showStamped(importedMessage(bank.rowCount()));
    } else {
        if (importBankFile(bankFilePath(programDir, category.caption), bank, state, status) != BankRead::read) {
            status.showStamped(cannotOpenMessage);
            return;
        }
        fillDrawPool(state, bank);
    }

    page.setAnswerLabel({}, AnswerColour::cleared);
    for (int tag = 1; tag <= optionBoxCount; ++tag)
        page.setOptionTicked(tag, false);
    page.startDraw();
}

// An import that cannot finish ends as one whose file cannot be opened: empty lists, no draw,
// and no save over a file it may not have read.
void endAsUnopened(AppState& state, QuestionTable& bank, StatusReporter& status) noexcept
{
    try {
        setBankIncomplete(state, true);
        emptyBank(state, bank);
        status.showStamped(cannotOpenMessage);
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
    bank.appendStore(wrongAnswers.snapshot());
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
