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
        BankLoad load = loadBankRows(bankFilePath(programDir, category.caption));
        bank.questions.reserve(load.rows.size());
        for (QuestionRow& row : load.rows)
            bank.questions.push_back(std::move(row.question));
        banks.push_back(std::move(bank));
    }
    return banks;
}

} // namespace lunvexa
