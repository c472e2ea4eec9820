#pragma once

#include "SqliteStatement.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace lunvexa {

// One connection to the record's database as the record's operations see it: each operation
// runs inside the transaction the record holds for it. Not thread-safe: the record uses it on
// its own thread only.
class RecordDatabase final
{
    Q_DISABLE_COPY_MOVE(RecordDatabase)

public:
    // Opens the file (or ":memory:") with SQLite's open flags, with extended result codes;
    // throws SqliteError.
    RecordDatabase(const QString& path, int openFlags);
    // Finalises the statements and closes the connection.
    ~RecordDatabase();

    sqlite3* handle() const { return m_db; }

    // The statement of the SQL, prepared at its first use on this connection and reset since:
    // ready to be bound and stepped. Throws SqliteError.
    SqliteStatement& statement(std::string_view sql);
    // The bytes of a BLOB in the row of the rowid, read straight into the text returned: for a
    // large value, which a statement's column would copy once more. Throws SqliteError, also for
    // a row that is not there.
    std::string blob(const char* table, const char* column, std::int64_t rowid);
    // Runs statements without results ("DELETE FROM ..."); throws SqliteError.
    void execute(const char* sql);
    // Ends the runs of the statements, so none holds the transaction open after its end.
    void resetStatements();

    // The moment the operation under way was queued, by the record's clock (milliseconds since
    // the epoch, UTC): the answers and results it writes are stamped with it.
    std::int64_t queuedAtMs() const { return m_queuedAtMs; }
    void setQueuedAtMs(std::int64_t ms) { m_queuedAtMs = ms; }

private:
    sqlite3* m_db = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>, std::less<>> m_statements;
    std::int64_t m_queuedAtMs = 0;
};

// What the record's operations are: functions of the database, run on the record's thread.
using RecordWork = std::function<void(RecordDatabase&)>;

} // namespace lunvexa
