#pragma once

#include "RecordEntries.h"
#include "RecordStatistics.h"

#include "bank/QuestionRow.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lunvexa {

class RecordStore;

// The learning record: every judged answer, the wrong-answer list, the mock exam's state and
// results, and remembered settings, kept in the SQLite database "学习记录.db" in the folder
// given (the program's own, beside the banks).
//
// One connection serves it on a thread of its own. Writes are queued and return at once; they
// are carried out in the order queued, several at a time in one transaction, and whatever is
// still queued is written by flush() and by the destructor. A read is carried out after the
// writes queued before it while the caller waits, so it must not be called on the window's
// thread. Every method may be called from any thread.
//
// Faults (RecordMessages.h) are reported once per run each through the fault reporter, on the
// record's thread, until the destructor returns; the reporter must not call the record. Without
// a usable database the record drops writes and reads empty, and the program goes on without it.
class LearningRecord final
{
    Q_DISABLE_COPY_MOVE(LearningRecord)

public:
    // Milliseconds since the epoch, UTC; called on any thread.
    using Clock = std::function<std::int64_t()>;
    // A GBK message to show after the time stamp in the status line.
    using FaultReporter = std::function<void(const std::string& message)>;

    static std::int64_t systemClock();
    // The database file in the folder.
    static QString databasePath(const QString& folder);

    // Opening the file is the record thread's first work; a read waits for it.
    explicit LearningRecord(const QString& folder, FaultReporter reportFault = {}, Clock clock = systemClock);
    // Writes what is still queued, then closes the database.
    ~LearningRecord();

    // Writes. Answers and exam results are stamped with the clock when queued.
    void recordAnswer(AnswerEntry answer);
    void appendWrongAnswers(std::vector<QuestionRow> rows);
    void clearWrongAnswers();
    void saveExamInProgress(std::string snapshot); // opaque bytes of the exam code
    void discardExamInProgress();
    void recordExamResult(ExamResult result);
    void setSetting(std::string key, std::string value);
    // Returns when every write queued before it was carried out.
    void flush();

    // Reads.
    bool isAvailable();
    std::vector<QuestionRow> wrongAnswers(); // the list row for row, in its order
    std::optional<std::string> examInProgress();
    std::vector<RecordedExamResult> examResults(); // newest first
    std::optional<std::string> setting(std::string key);
    // Every question answered at least once, in the order first answered, for WeakFirstRanking.
    std::vector<QuestionStanding> questionStandings();
    // For the page "学习记录": the banks are the five bank categories' captions and question texts.
    RecordStatistics statistics(std::vector<BankQuestions> banks);

private:
    using Work = std::function<void(RecordStore&)>;
    struct Task
    {
        Work work;
        bool write = false;
    };

    void post(Work work, bool write);
    // Queues the read and waits for its result.
    template <typename Result> Result read(std::function<Result(RecordStore&)> reader);
    // The record's thread: opens the store, then serves the queue until the destructor stops it.
    void serve();

    const Clock m_clock;
    const std::unique_ptr<RecordStore> m_store; // used on m_thread only
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<Task> m_tasks; // guarded by m_mutex
    bool m_stopping = false; // guarded by m_mutex
    // Last: it starts serving once everything above is in place.
    std::thread m_thread;
};

} // namespace lunvexa
