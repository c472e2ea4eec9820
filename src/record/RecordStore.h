#pragma once

#include "RecordDatabase.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace lunvexa {

class SqliteError;

// An operation of the record and the moment it was queued, by the record's clock.
struct RecordOperation
{
    RecordWork work;
    std::int64_t queuedAtMs = 0;
};

// The record's connection to its database file: opening and checking the file, bringing its
// schema up to date, the transactions the operations run in, and the faults. Which operations
// there are is not its business. Not thread-safe: LearningRecord uses it on the record's thread
// only, but for isAvailable().
//
// A damaged file (not a database, corrupt pages) is renamed aside with the date and time in its
// name and a new database started; that notice lasts for the run. Any other fault (a read-only
// folder, a full disk, a newer program's file, a link in the database's place, a lock held too
// long) leaves the store unavailable until reopen() finds it working: writes are dropped, reads
// read an empty record.
class RecordStore final
{
    Q_DISABLE_COPY_MOVE(RecordStore)

public:
    // The notice (GBK, as RecordMessages.h words it), empty while the record works.
    using NoticeListener = std::function<void(const std::string& notice)>;
    using Clock = std::function<std::int64_t()>;

    // How long a statement waits for another connection's lock before it fails. Transactions
    // are short, so a second copy of the program waits milliseconds, not this long.
    static constexpr int busyTimeoutMs = 5000;

    // The listener hears each change of the notice; the clock names a damaged file set aside.
    RecordStore(const QString& folder, NoticeListener noticeChanged, Clock clock);
    ~RecordStore();

    // Opens or creates the database in WAL mode with full synchronous writes, checks it and
    // brings its schema up to date; a file of a newer version is left untouched.
    void open();
    // Opens the database again when a fault left the store unavailable.
    void reopen();
    // Safe from any thread.
    bool isAvailable() const { return m_available; }

    // Runs the operations in order as one transaction.
    void write(std::span<const RecordOperation> operations);
    // Runs the operation in a transaction of its own: a consistent state also while another
    // copy writes. Without a usable database it reads an empty one.
    void read(const RecordOperation& operation);

private:
    enum class Access { read, write };

    // Opens the file and checks it; false for a newer program's file. Throws SqliteError.
    bool connect();
    // Takes a database of an earlier version to this one's; false when it is newer.
    bool migrate();
    void close();
    // Closes without the checkpoint SQLite runs at the close, which would write the journal's
    // pages into the file and remove the journal.
    void closeUntouched();
    // Sets the damaged file aside and starts a new one.
    void startOver();
    void becomeUnavailable(std::string_view fault);
    void becomeUnavailable(const SqliteError& error);
    // Tells the listener when the notice changed since it last heard.
    void publishNotice();

    // Runs the work in a transaction; false when it failed. After a damaged file was set aside
    // the work runs once more, on the new database.
    bool inTransaction(Access access, const RecordWork& work);
    // Switching a file to WAL needs it to itself for a moment, and SQLite does not wait for that
    // through the busy timeout: a second copy opening at the same time is waited for here.
    std::string switchToWal();
    // An empty record for the reads while the file cannot be used; none without memory for it.
    RecordDatabase* emptyDatabase();

    const QString m_folder;
    const NoticeListener m_noticeChanged;
    const Clock m_clock;
    std::unique_ptr<RecordDatabase> m_database;
    std::unique_ptr<RecordDatabase> m_empty;
    std::atomic<bool> m_available = false;
    std::string m_fault; // what keeps the store unavailable
    std::string m_damage; // the first damaged file set aside in this run
    std::string m_notice; // as the listener last heard it
};

} // namespace lunvexa
