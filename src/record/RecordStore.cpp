/*
 * Opens the record database in the folder, checks and migrates it, and runs operations in
 * transactions, turning SQLite errors into a notice. open checks the file kinds, then connect
 * opens the file, switches to WAL, runs quick_check and migrate; corruption leads startOver to
 * rename the file aside and connect anew. Other faults close the connection and set m_fault, and
 * publishNotice tells the listener when m_fault, or else m_damage, has changed. inTransaction
 * retries a work once after a damaged file was set aside; a read with no usable database falls
 * back to an in-memory empty schema.
 */
#include "RecordStore.h"

#include "RecordFiles.h"
#include "RecordMessages.h"
#include "RecordSchema.h"

#include "common/GbkCodec.h"

#include <sqlite3.h>

#include <chrono>
#include <exception>
#include <optional>
#include <string_view>
#include <thread>

namespace lunvexa {

namespace {

// The pause between the attempts of switchToWal.
constexpr int walRetryMs = 10;

bool isCorruption(const SqliteError& error)
{
    // The low 8 bits of an extended result code are its primary code, so each extended kind of
    // corruption counts.
    const int primary = error.code() & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string_view failureMessage(const SqliteError& error)
{
    // These extended codes are checked first: their primary code SQLITE_CANTOPEN would otherwise
    // give the read-only message.
    switch (error.code()) {
    case SQLITE_CANTOPEN_ISDIR:
    case SQLITE_CANTOPEN_SYMLINK:
        return RecordMessage::notAFile;
    default:
        break;
    }
    switch (error.code() & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return RecordMessage::readOnly;
    // A full disk is SQLITE_FULL; a write refused for another reason (a quota, a file size
    // limit, a failing disk) is an I/O error.
    case SQLITE_FULL:
    case SQLITE_IOERR:
        return RecordMessage::writeFailed;
    default:
        return RecordMessage::failed;
    }
}

std::int64_t queryInteger(sqlite3* db, const char* sql)
{
    SqliteStatement statement(db, sql);
    return statement.step() ? statement.integer(0) : 0;
}

std::string queryText(sqlite3* db, const char* sql)
{
    SqliteStatement statement(db, sql);
    // No row gives an empty string, which fails the comparisons with "wal" and "ok".
    return statement.step() ? statement.bytes(0) : std::string();
}

} // namespace

// Links in the folder's path are resolved once here, since SQLITE_OPEN_NOFOLLOW refuses a path
// with a link.
RecordStore::RecordStore(const QString& folder, NoticeListener noticeChanged, Clock clock)
    : m_folder(RecordFiles::resolvedFolder(folder))
    , m_noticeChanged(std::move(noticeChanged))
    , m_clock(std::move(clock))
{
}

RecordStore::~RecordStore()
{
    close();
}

void RecordStore::open()
{
    try {
        // Checked first: SQLite would follow a link to a journal of its own beside the target.
        if (!RecordFiles::areRegularOrMissing(m_folder))
            becomeUnavailable(RecordMessage::notAFile);
        else if (connect())
            m_fault.clear();
    } catch (const SqliteError& error) {
        // Corruption found while opening (quick_check, a file that is no database) sets the file
        // aside; any other SQLite error leaves the store unavailable.
        if (isCorruption(error))
            startOver();
        else
            becomeUnavailable(error);
    } catch (const std::exception&) {
        // Out of memory while opening: a half-opened database is not used.
        becomeUnavailable(RecordMessage::failed);
    }
    // Published after every outcome, success included, so a cleared fault reaches the listener.
    publishNotice();
}

void RecordStore::reopen()
{
    // An open store is kept as it is.
    if (!m_database)
        open();
}

bool RecordStore::connect()
{
    m_database = std::make_unique<RecordDatabase>(RecordFiles::databasePath(m_folder),
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW);
    sqlite3* db = m_database->handle();
    // Set before any statement, so each lock wait of this connection waits up to busyTimeoutMs.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // A file this user may not write is opened read-only instead.
    if (sqlite3_db_readonly(db, "main") == 1)
        throw SqliteError(db, SQLITE_READONLY);

    // Nothing is written before the version is known: a newer program's file stays as it is.
    if (queryInteger(db, "PRAGMA user_version") > recordSchemaVersion()) {
        closeUntouched();
        becomeUnavailable(RecordMessage::newerVersion);
        return false;
    }
    // Any journal mode other than WAL in effect is reported as a failure.
    if (switchToWal() != "wal")
        throw SqliteError(db, SQLITE_ERROR);
    executeSql(db, "PRAGMA synchronous=FULL");
    // Any result but "ok" is taken as corruption, so the file is set aside.
    if (queryText(db, "PRAGMA quick_check") != "ok")
        throw SqliteError(db, SQLITE_CORRUPT);
    if (!migrate())
        return false;
    // Set only after the schema is current, so isAvailable never reports a store still migrating.
    m_available = true;
    return true;
}

bool RecordStore::migrate()
{
    sqlite3* db = m_database->handle();
    const int known = recordSchemaVersion();
    // An up-to-date file skips the write lock altogether.
    if (queryInteger(db, "PRAGMA user_version") == known)
        return true;
    executeSql(db, "BEGIN IMMEDIATE");
    try {
        // Read again under the write lock: a second copy may have migrated in the meantime.
        int version = static_cast<int>(queryInteger(db, "PRAGMA user_version"));
        if (version > known) {
            executeSql(db, "ROLLBACK");
            closeUntouched();
            becomeUnavailable(RecordMessage::newerVersion);
            return false;
        }
        // Example: a file of version 1 with 4 known runs steps 1, 2 and 3, and after step 2 its
        // work, RecordMemory::rebuild.
        for (; version < known; ++version) {
            executeSql(db, recordMigrationSteps()[static_cast<size_t>(version)]);
            if (const RecordMigrationWork work = recordMigrationWork(version))
                work(*m_database);
        }
        // Cached statements are reset so none is left mid-step when the transaction ends.
        m_database->resetStatements();
        // The version is set in the same transaction as the steps, so a failed step leaves the
        // version and the tables as they were.
        executeSql(db, ("PRAGMA user_version=" + std::to_string(known)).c_str());
        executeSql(db, "COMMIT");
    } catch (...) {
        m_database->resetStatements();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return true;
}

void RecordStore::close()
{
    m_available = false;
    m_database.reset();
}

void RecordStore::closeUntouched()
{
    // Without the checkpoint the journal stays beside the file as found, so a newer program's file
    // is left untouched and a damaged file's journal can be renamed with it.
    if (m_database)
        sqlite3_db_config(m_database->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
}

void RecordStore::startOver()
{
    closeUntouched();
    const std::optional<QString> aside = RecordFiles::setAside(m_folder, m_clock());
    if (!aside) {
        // A file that could not be renamed is reported as a folder that is not writable.
        becomeUnavailable(RecordMessage::readOnly);
        return;
    }
    try {
        // false only for a newer program's file, which has already set its own fault.
        if (!connect())
            return;
        m_fault.clear();
        // Only the first damaged file of a run is named; a later one keeps that notice.
        if (m_damage.empty())
            m_damage = RecordMessage::damaged(toGbk(*aside));
    } catch (const SqliteError& error) {
        // Corruption of the new file is not set aside a second time.
        becomeUnavailable(error);
    }
}

void RecordStore::becomeUnavailable(std::string_view fault)
{
    close();
    m_fault = fault;
}

void RecordStore::becomeUnavailable(const SqliteError& error)
{
    becomeUnavailable(failureMessage(error));
}

void RecordStore::publishNotice()
{
    // A fault outranks the damage notice, which shows again once the fault is cleared.
    const std::string& notice = m_fault.empty() ? m_damage : m_fault;
    if (notice == m_notice)
        return;
    m_notice = notice;
    if (m_noticeChanged)
        m_noticeChanged(m_notice);
}

bool RecordStore::inTransaction(Access access, const RecordWork& work)
{
    // Example: corruption on attempt 0 sets the file aside and attempt 1 runs on the new database;
    // corruption there, or any other fault, leaves the store unavailable. A null m_database after
    // startOver ends the loop with false.
    for (int attempt = 0; attempt < 2 && m_database; ++attempt) {
        sqlite3* db = m_database->handle();
        try {
            // A writer takes the write lock at the start, so it waits for another writer
            // through the busy timeout instead of failing when it upgrades.
            executeSql(db, access == Access::write ? "BEGIN IMMEDIATE" : "BEGIN");
            work(*m_database);
            m_database->resetStatements();
            executeSql(db, "COMMIT");
            return true;
        } catch (const SqliteError& error) {
            m_database->resetStatements();
            // Rolled back before startOver renames the file.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (attempt == 0 && isCorruption(error))
                startOver();
            else
                becomeUnavailable(error);
        } catch (...) {
            m_database->resetStatements();
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    return false;
}

void RecordStore::write(std::span<const RecordOperation> operations)
{
    // A failed write is dropped; its fault reaches the listener through the notice.
    inTransaction(Access::write, [operations](RecordDatabase& database) {
        for (const RecordOperation& operation : operations) {
            // Each operation sees its own queued moment, which RecordMemory::review uses as the
            // review's time.
            database.setQueuedAtMs(operation.queuedAtMs);
            operation.work(database);
        }
    });
    publishNotice();
}

void RecordStore::read(const RecordOperation& operation)
{
    const RecordWork work = [&operation](RecordDatabase& database) {
        database.setQueuedAtMs(operation.queuedAtMs);
        operation.work(database);
    };
    const bool done = inTransaction(Access::read, work);
    // Published before the fallback, so the listener hears the fault even while the read is
    // answered.
    publishNotice();
    if (done)
        return;
    // Without memory for the empty database the operation does not run at all.
    if (RecordDatabase* empty = emptyDatabase()) {
        work(*empty);
        empty->resetStatements();
    }
}

std::string RecordStore::switchToWal()
{
    // Retries every 10 ms while the file is busy: the attempt made at waitedMs = 5000 is the last,
    // and its error is rethrown.
    for (int waitedMs = 0;; waitedMs += walRetryMs) {
        try {
            return queryText(m_database->handle(), "PRAGMA journal_mode=WAL");
        } catch (const SqliteError& error) {
            if ((error.code() & 0xFF) != SQLITE_BUSY || waitedMs >= busyTimeoutMs)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(walRetryMs));
    }
}

RecordDatabase* RecordStore::emptyDatabase()
{
    // Built once and kept for the run.
    if (m_empty)
        return m_empty.get();
    try {
        auto empty = std::make_unique<RecordDatabase>(
            QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
        // Every step runs in order, giving the current schema with empty tables.
        for (const char* step : recordMigrationSteps())
            empty->execute(step);
        // Any write an operation tries fails instead of changing the empty record.
        empty->execute("PRAGMA query_only=ON");
        m_empty = std::move(empty);
    } catch (const SqliteError&) {
    }
    // After a failure m_empty stays null, so the next read tries again.
    return m_empty.get();
}

} // namespace lunvexa
