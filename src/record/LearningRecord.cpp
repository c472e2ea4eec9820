#include "LearningRecord.h"

#include "RecordStore.h"

#include <QDateTime>

#include <future>

namespace lunvexa {

namespace {

// Writes queued together share a transaction, so a burst costs one synchronous commit; the
// bound keeps a read queued behind a long burst from waiting long.
constexpr size_t maxWritesPerTransaction = 256;

} // namespace

std::int64_t LearningRecord::systemClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString LearningRecord::databasePath(const QString& folder)
{
    return RecordStore::databasePath(folder);
}

LearningRecord::LearningRecord(const QString& folder, FaultReporter reportFault, Clock clock)
    : m_clock(std::move(clock))
    , m_store(std::make_unique<RecordStore>(folder, std::move(reportFault), m_clock))
    , m_thread([this] { serve(); })
{
}

LearningRecord::~LearningRecord()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_one();
    m_thread.join();
}

void LearningRecord::post(Work work, bool write)
{
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back({std::move(work), write});
    }
    m_queued.notify_one();
}

template <typename Result> Result LearningRecord::read(std::function<Result(RecordStore&)> reader)
{
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> result = promise->get_future();
    post(
        [promise, reader = std::move(reader)](RecordStore& store) {
            // A read that cannot finish (out of memory) reads as empty.
            try {
                promise->set_value(reader(store));
            } catch (...) {
                promise->set_value(Result());
            }
        },
        false);
    return result.get();
}

void LearningRecord::serve()
{
    try {
        m_store->open();
    } catch (...) {
        // Out of memory while opening: the store stays closed, so the record is unavailable.
    }
    std::vector<RecordWrite> writes;
    for (;;) {
        Work read;
        {
            std::unique_lock lock(m_mutex);
            m_queued.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty())
                return; // stopping, and every queued write is done
            while (!m_tasks.empty() && m_tasks.front().write && writes.size() < maxWritesPerTransaction) {
                writes.push_back(std::move(m_tasks.front().work));
                m_tasks.pop_front();
            }
            if (writes.empty()) {
                read = std::move(m_tasks.front().work);
                m_tasks.pop_front();
            }
        }
        // Out of memory costs the writes of one transaction, never the thread.
        try {
            if (read)
                read(*m_store);
            else
                m_store->runWrites(writes);
        } catch (...) {
        }
        writes.clear();
    }
}

void LearningRecord::recordAnswer(AnswerEntry answer)
{
    post([answer = std::move(answer), at = m_clock()](RecordStore& store) { store.insertAnswer(at, answer); }, true);
}

void LearningRecord::appendWrongAnswers(std::vector<QuestionRow> rows)
{
    post([rows = std::move(rows)](RecordStore& store) { store.appendWrongAnswers(rows); }, true);
}

void LearningRecord::clearWrongAnswers()
{
    post([](RecordStore& store) { store.clearWrongAnswers(); }, true);
}

void LearningRecord::saveExamInProgress(std::string snapshot)
{
    post([snapshot = std::move(snapshot)](RecordStore& store) { store.saveExamInProgress(snapshot); }, true);
}

void LearningRecord::discardExamInProgress()
{
    post([](RecordStore& store) { store.discardExamInProgress(); }, true);
}

void LearningRecord::recordExamResult(ExamResult result)
{
    post(
        [result = std::move(result), at = m_clock()](RecordStore& store) { store.insertExamResult(at, result); }, true);
}

void LearningRecord::setSetting(std::string key, std::string value)
{
    post([key = std::move(key), value = std::move(value)](RecordStore& store) { store.putSetting(key, value); }, true);
}

void LearningRecord::flush()
{
    read<bool>([](RecordStore&) { return true; });
}

bool LearningRecord::isAvailable()
{
    return read<bool>([](RecordStore& store) { return store.isAvailable(); });
}

std::vector<QuestionRow> LearningRecord::wrongAnswers()
{
    return read<std::vector<QuestionRow>>([](RecordStore& store) { return store.wrongAnswers(); });
}

std::optional<std::string> LearningRecord::examInProgress()
{
    return read<std::optional<std::string>>([](RecordStore& store) { return store.examInProgress(); });
}

std::vector<RecordedExamResult> LearningRecord::examResults()
{
    return read<std::vector<RecordedExamResult>>([](RecordStore& store) { return store.examResults(); });
}

std::optional<std::string> LearningRecord::setting(std::string key)
{
    return read<std::optional<std::string>>([key = std::move(key)](RecordStore& store) { return store.setting(key); });
}

std::vector<QuestionStanding> LearningRecord::questionStandings()
{
    return read<std::vector<QuestionStanding>>([](RecordStore& store) { return store.questionStandings(); });
}

RecordStatistics LearningRecord::statistics(std::vector<BankQuestions> banks)
{
    return read<RecordStatistics>(
        [banks = std::move(banks), now = m_clock()](RecordStore& store) { return store.statistics(banks, now); });
}

} // namespace lunvexa
