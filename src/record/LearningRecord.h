#pragma once

#include "RecordDatabase.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

namespace lunvexa {

class RecordStore;

// The learning record: every judged answer, the wrong-answer list, the mock exams in progress
// and their results, and remembered settings, kept in the SQLite database "学习记录.db" in the
// folder given (the program's own, beside the banks).
//
// One connection serves it on a thread of its own. What it keeps and reads are operations:
// functions of the database, each written once in the file of its topic (RecordAnswers,
// RecordWrongAnswers, RecordExams, RecordSettings, StatisticsQuery), which callers hand to
// write() or read() with their arguments:
//
//     record.write(RecordAnswers::add, answer);
//     const std::vector<QuestionRow> rows = record.read(RecordWrongAnswers::list);
//
// Writes are queued and return at once; they are carried out in the order queued, several at a
// time in one transaction, and whatever is still queued is written by flush() and by the
// destructor. A read is carried out after the writes queued before it while the caller waits,
// so it must not be called on the window's thread. Every operation learns the moment it was
// queued by the record's clock (RecordDatabase::queuedAtMs), which stamps answers and results.
// Every method may be called from any thread.
//
// Faults (RecordMessages.h) make the notice, which the listener hears on the record's thread at
// each change, until the destructor returns; the listener must not call the record. Without a
// usable database the record drops writes and reads an empty record, and the program goes on
// without it until reopen() finds the database working again.
class LearningRecord final
{
    Q_DISABLE_COPY_MOVE(LearningRecord)

public:
    // Milliseconds since the epoch, UTC; called on any thread.
    using Clock = std::function<std::int64_t()>;
    // The notice (GBK, worded as a status message after the time stamp), empty while the record
    // works.
    using NoticeListener = std::function<void(const std::string& notice)>;

    static std::int64_t systemClock();
    // The database file in the folder.
    static QString databasePath(const QString& folder);

    // Opening the file is the record thread's first work; a read waits for it.
    explicit LearningRecord(const QString& folder, NoticeListener noticeChanged = {}, Clock clock = systemClock);
    // Writes what is still queued, then closes the database.
    ~LearningRecord();

    // The folder the record keeps its files in, with the links on its path resolved.
    const QString& folder() const { return m_folder; }

    // Queues operation(database, args...). The arguments are kept as the operation's parameter
    // types decay to, so an operation takes owning types (std::string, not std::string_view).
    template <typename... Params>
    void write(void (*operation)(RecordDatabase&, Params...), std::decay_t<Params>... args)
    {
        write([operation, ... args = std::move(args)](RecordDatabase& database) { operation(database, args...); });
    }
    // The same for work that is no operation of its own (it keeps something alive until written).
    void write(RecordWork work);
    // Returns when every write queued before it was carried out.
    void flush();

    // Runs operation(database, args...) in a transaction of its own, after the writes queued
    // before, and gives its result; a default result when it failed.
    template <typename Result, typename... Params>
    Result read(Result (*operation)(RecordDatabase&, Params...), const std::decay_t<Params>&... args)
    {
        Result result {};
        read([&](RecordDatabase& database) { result = operation(database, args...); });
        return result;
    }
    // The same for work that reads several things in one transaction; returns when it is done.
    void read(const RecordWork& work);

    bool isAvailable();
    // Opens the database again if a fault left the record without it; queued, returns at once.
    void reopen();
    // The notice as the listener last heard it.
    std::string faultNotice() const;

private:
    enum class Access { write, read, reopen };
    struct Task
    {
        RecordWork work;
        Access access = Access::write;
        std::int64_t queuedAtMs = 0; // set by post()
        std::promise<void>* done = nullptr; // set once a read was carried out
    };

    void post(Task task);
    // The record's thread: opens the store, then serves the queue until the destructor stops it.
    void serve();

    const QString m_folder;
    const Clock m_clock;
    const NoticeListener m_noticeChanged;
    mutable std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<Task> m_tasks; // guarded by m_mutex
    bool m_stopping = false; // guarded by m_mutex
    std::string m_notice; // guarded by m_mutex
    const std::unique_ptr<RecordStore> m_store; // used on m_thread only, but for isAvailable()
    // Last: it starts serving once everything above is in place.
    std::thread m_thread;
};

} // namespace lunvexa
