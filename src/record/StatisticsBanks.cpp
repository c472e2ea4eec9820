/*
 * Collects each bank category's question texts, one per line of its bank file, in category order.
 * The wrong-answer category is skipped, and a file that does not load still yields its caption,
 * with no questions.
 */
#include "StatisticsBanks.h"

#include "bank/BankFileReader.h"
#include "bank/Category.h"

namespace lunvexa {

std::vector<BankQuestions> readBankQuestions(const QString& programDir)
{
    std::vector<BankQuestions> banks;
    for (const Category& category : categories) {
        if (category.wrongAnswers)
            continue;
        BankQuestions bank {std::string(category.caption), {}};
        const BankLoad load = loadBank(bankFilePath(programDir, category.caption));
        if (load.bank) {
            bank.questions.reserve(load.bank->lineCount());
            for (size_t line = 0; line < load.bank->lineCount(); ++line)
                bank.questions.emplace_back(load.bank->row(line).question);
        }
        banks.push_back(std::move(bank));
    }
    return banks;
}

} // namespace lunvexa
