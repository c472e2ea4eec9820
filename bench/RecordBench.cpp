/*
 * Benchmarks the learning record: fills one in a temporary folder with 100,000 answers on a
 * simulated clock, times reopening it, the page's statistics and the standings, then the
 * statistics page filled offscreen and drawn. sampleBanks builds five banks from the first 150
 * bank rows, the answered rows and their captions are gathered as parallel lists, and
 * writeBankFiles writes the files the page reads. The record's clock is a lambda over an atomic
 * that runs through the last 30 days while answers are written and is then set to the present.
 */
#include "RecordBench.h"

#include "BenchSupport.h"

#include "app/ActionQueue.h"
#include "app/MainWindow.h"
#include "app/StatisticsPage.h"
#include "app/TextTableModel.h"
#include "bank/BankFileText.h"
#include "bank/BankFileWriter.h"
#include "bank/Category.h"
#include "bank/QuestionTable.h"
#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/RecordWrongAnswers.h"
#include "record/StatisticsQuery.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace lunvexa {

namespace {

constexpr int answerCount = 100'000;
constexpr int sampleBankSize = 30; // about the rows of each sample bank in data/
// Milliseconds in a day.
constexpr std::int64_t dayMs = 24 * 60 * 60 * 1000;
constexpr int historyDays = 30; // all of them in the chart, the statistics' worst case
constexpr double statisticsTargetMs = 200.0;

// The five bank categories: four of their own rows, the last holding its own and some of theirs.
std::vector<BankQuestions> sampleBanks(const std::vector<QuestionRow>& rows)
{
    std::vector<BankQuestions> banks;
    for (size_t index = 0; index + 1 < categories.size(); ++index)
        banks.push_back({std::string(categories[index].caption), {}});
    for (int row = 0; row < 4 * sampleBankSize; ++row) {
        banks[static_cast<size_t>(row / sampleBankSize)].questions.push_back(rows[static_cast<size_t>(row)].question);
        if (row % 12 == 0)
            banks.back().questions.push_back(rows[static_cast<size_t>(row)].question);
    }
    for (int row = 4 * sampleBankSize; row < 5 * sampleBankSize - 6; ++row)
        banks.back().questions.push_back(rows[static_cast<size_t>(row)].question);
    return banks;
}

// The bank files of the banks, each question with the first row of the rows that holds it.
bool writeBankFiles(
    const QString& folder, const std::vector<BankQuestions>& banks, const std::vector<QuestionRow>& rows)
{
    // Each question must be among rows, since the found row is used without a check; the first
    // file that fails to write ends the loop with false, leaving the files written before it.
    for (const BankQuestions& each : banks) {
        std::vector<QuestionRow> bankRows;
        for (const std::string& question : each.questions) {
            const auto found = std::find_if(
                rows.begin(), rows.end(), [&question](const QuestionRow& row) { return row.question == question; });
            bankRows.push_back(*found);
        }
        if (!writeBankFile(bankFilePath(folder, each.caption), bankFileText(bankRows)))
            return false;
    }
    return true;
}

} // namespace

void benchRecord(const QuestionTable& bank)
{
    QTemporaryDir dir;
    std::vector<QuestionRow> rows;
    // The bank needs at least 150 rows.
    for (int row = 0; row < 5 * sampleBankSize; ++row)
        rows.push_back(bank.row(row));
    const std::vector<BankQuestions> banks = sampleBanks(rows);
    // answered and captions run in step, so one random index picks a row and the bank it is
    // answered in; the pointers stay valid only while rows and banks are left unchanged.
    std::vector<const QuestionRow*> answered; // each bank's rows, a shared row once per bank
    std::vector<const std::string*> captions;
    for (const BankQuestions& each : banks) {
        for (const std::string& question : each.questions) {
            for (const QuestionRow& row : rows) {
                if (row.question == question) {
                    answered.push_back(&row);
                    captions.push_back(&each.caption);
                    break;
                }
            }
        }
    }

    // Answers every few seconds over the last 30 days, about seven in ten right.
    const std::int64_t now = LearningRecord::systemClock();
    std::atomic<std::int64_t> clock = now - historyDays * dayMs;
    const auto readClock = [&clock] { return clock.load(); };
    Random random;
    const double recordMs = elapsedMs([&] {
        LearningRecord record(dir.path(), {}, readClock);
        for (int index = 0; index < answerCount; ++index) {
            // Each answer moves the clock on by 2,592,000,000 / 100,000 = 25,920 ms, about 26
            // seconds, so the last answer lands exactly on the present.
            clock += historyDays * dayMs / answerCount;
            const auto pick = static_cast<size_t>(random.between(0, static_cast<int>(answered.size()) - 1));
            const QuestionRow& row = *answered[pick];
            // Between 1 and 10, so seven of the ten values count as right.
            const bool correct = random.between(1, 10) <= 7;
            record.write(RecordAnswers::add,
                {*captions[pick], row, correct ? row.answer : row.options.substr(0, 10), correct,
                    index % 20 == 0 ? AnswerPlace::exam : AnswerPlace::practice});
            // Each wrong answer also goes to the wrong answers, so a question answered wrong twice
            // is appended twice.
            if (!correct)
                record.write(RecordWrongAnswers::append, {row});
        }
    });
    clock = now;

    bool available = false;
    // Covers constructing the record on the existing file and asking whether it is available.
    const double openMs = elapsedMs([&] {
        LearningRecord record(dir.path(), {}, readClock);
        available = record.isAvailable();
    });
    LearningRecord record(dir.path(), {}, readClock);
    RecordStatistics statistics;
    // Timed over several runs; statistics keeps the last result, which the printout below sums.
    const double statisticsMs = medianMs([&] { statistics = record.read(StatisticsQuery::read, banks); });
    size_t standingCount = 0;
    const double standingsMs = medianMs([&] { standingCount = record.read(RecordAnswers::standings).size(); });

    // The page itself, offscreen: from the request, through reading the bank files and the
    // statistics on its worker, to the lists and the chart filled on this thread; then drawn.
    const bool banksWritten = writeBankFiles(dir.path(), banks, rows);
    MainWindow window;
    ActionQueue actions;
    StatisticsPage page(window.controls().statistics, record, actions, *window.bankTable(), dir.path());
    // The loop ends when the page reports that it has refreshed, so each timed run covers the
    // request, the worker and the filling on this thread.
    QEventLoop untilFilled;
    QObject::connect(&page, &StatisticsPage::refreshed, &untilFilled, &QEventLoop::quit);
    const double pageMs = medianMs([&] {
        page.refresh();
        untilFilled.exec();
    });
    QWidget* statisticsPage = window.controls().statistics.page;
    const double drawnMs = medianMs([&] {
        page.refresh();
        untilFilled.exec();
        // grab renders the page into a pixmap, adding its drawing to the fill time.
        statisticsPage->grab();
    });
    // The page is complete only when its category table lists one row per bank.
    const int listedCategories = window.controls().statistics.categoryTable->rowCount();

    long long answers = 0;
    for (const DayStatistics& day : statistics.days)
        answers += day.answers;
    // Bytes to mebibytes.
    const double fileMb = static_cast<double>(QFileInfo(LearningRecord::databasePath(dir.path())).size()) / 1048576.0;
    std::printf("record: %d answers to %zu questions of 5 banks, %.1f MB; recorded in %.0f ms\n", answerCount,
        standingCount, fileMb, recordMs);
    std::printf("reopen with the quick check, first read           : %7.1f ms%s\n", openMs,
        available ? "" : " (record NOT available)");
    std::printf("statistics of the page (%lld answers in 30 days)  : %7.1f ms   target < %.0f ms: %s\n", answers,
        statisticsMs, statisticsTargetMs, verdict(statisticsMs < statisticsTargetMs && available));
    std::printf("standings for the weak-first order                : %7.1f ms\n", standingsMs);
    const bool pageComplete = banksWritten && listedCategories == static_cast<int>(banks.size());
    std::printf("page filled, from the request (banks read too)    : %7.1f ms   target < %.0f ms: %s\n", pageMs,
        statisticsTargetMs, verdict(pageMs < statisticsTargetMs && available && pageComplete));
    std::printf("page filled and drawn                             : %7.1f ms\n", drawnMs);
}

} // namespace lunvexa
