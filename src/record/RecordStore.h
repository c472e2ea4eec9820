#pragma once

#include "RecordEntries.h"
#include "RecordStatistics.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace lunvexa {

class RecordStore;
class SqliteError;
class SqliteStatement;

using RecordWrite = std::function<void(RecordStore&)>;

// The record's connection to its database file: opening and checking the file, its faults,
// and every statement. Not thread-safe: LearningRecord uses it on the record's thread only.
//
// Faults are reported once per run each. A damaged file (not a database, corrupt pages) is
// renamed aside with the date and time in its name and a new database started; any other
// failure (a read-only folder, a full disk, a newer program's file, a lock held too long)
// leaves the store unavailable for the rest of the run: writes are dropped, reads are empty.
class RecordStore final
{
    Q_DISABLE_COPY_MOVE(RecordStore)

public:
    using FaultReporter = std::function<void(const std::string& message)>;
    using Clock = std::function<std::int64_t()>;

    // How long a statement waits for another connection's lock before it fails. Transactions
    // are short, so a second copy of the program waits milliseconds, not this long.
    static constexpr int busyTimeoutMs = 5000;

    static QString databasePath(const QString& folder);

    // The clock names a damaged file set aside.
    RecordStore(QString folder, FaultReporter reportFault, Clock clock);
    ~RecordStore();

    // Opens or creates the database in WAL mode with full synchronous writes, checks it and
    // brings its schema up to date; a file of a newer version is left untouched.
    void open();
    bool isAvailable() const { return m_db != nullptr; }

    // Runs the writes in order as one transaction; a write calls the methods below.
    void runWrites(std::span<const RecordWrite> writes);
    void insertAnswer(std::int64_t answeredAtMs, const AnswerEntry& answer);
    void appendWrongAnswers(const std::vector<QuestionRow>& rows);
    void clearWrongAnswers();
    void saveExamInProgress(const std::string& snapshot);
    void discardExamInProgress();
    void insertExamResult(std::int64_t finishedAtMs, const ExamResult& result);
    void putSetting(const std::string& key, const std::string& value);

    // Each read is one transaction: a consistent state also while another copy writes.
    std::vector<QuestionRow> wrongAnswers();
    std::optional<std::string> examInProgress();
    std::vector<RecordedExamResult> examResults();
    std::optional<std::string> setting(const std::string& key);
    std::vector<QuestionStanding> questionStandings();
    RecordStatistics statistics(std::span<const BankQuestions> banks, std::int64_t nowMs);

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
    // The new name (without the folder), or nothing when a file could not be renamed.
    std::optional<QString> setAside();
    void becomeUnavailable(const SqliteError& error);
    void reportOnce(bool& reported, const std::string& message);

    // Runs the work in a transaction; false when it failed. After a damaged file was set aside
    // the work runs once more, on the new database. Work that fills results assigns them.
    bool inTransaction(Access access, const std::function<void()>& work);
    // Switching a file to WAL needs it to itself for a moment, and SQLite does not wait for that
    // through the busy timeout: a second copy opening at the same time is waited for here.
    std::string switchToWal();
    std::int64_t queryInteger(const char* sql);
    std::string queryText(const char* sql);
    std::vector<RecordedExamResult> readExamResults();

    const QString m_folder;
    const FaultReporter m_reportFault;
    const Clock m_clock;
    sqlite3* m_db = nullptr;
    // Prepared once per connection: an answer is the most frequent write.
    std::unique_ptr<SqliteStatement> m_insertQuestion;
    std::unique_ptr<SqliteStatement> m_insertAnswer;
    bool m_unavailableReported = false;
    bool m_damageReported = false;
};

} // namespace lunvexa
