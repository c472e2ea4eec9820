/*
 * Wraps one SQLite connection. It opens the connection with extended result codes, caches one
 * prepared statement per SQL text and reads BLOBs through SQLite's incremental blob API. The map
 * owns the statements, which are finalised before the connection closes, hence the destructor's
 * order.
 */
#include "RecordDatabase.h"

#include <QFile>

#include <sqlite3.h>

namespace lunvexa {

RecordDatabase::RecordDatabase(const QString& path, int openFlags)
{
    const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, openFlags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open leaves a handle to close as well; its message says why.
        const SqliteError error(m_db, m_db ? sqlite3_extended_errcode(m_db) : code);
        sqlite3_close_v2(m_db);
        throw error;
    }
    sqlite3_extended_result_codes(m_db, 1);
}

RecordDatabase::~RecordDatabase()
{
    m_statements.clear();
    sqlite3_close_v2(m_db);
}

SqliteStatement& RecordDatabase::statement(std::string_view sql)
{
    auto found = m_statements.find(sql);
    // std::less<> lets the string_view find std::string keys directly; a string is built only on a
    // miss.
    if (found == m_statements.end())
        found = m_statements.emplace(std::string(sql), std::make_unique<SqliteStatement>(m_db, sql)).first;
    // A run broken off by an exception may have left it within its rows.
    found->second->reset();
    return *found->second;
}

std::string RecordDatabase::blob(const char* table, const char* column, std::int64_t rowid)
{
    sqlite3_blob* handle = nullptr;
    if (sqlite3_blob_open(m_db, "main", table, column, rowid, 0, &handle) != SQLITE_OK) {
        const SqliteError error(m_db, sqlite3_extended_errcode(m_db));
        // A failed sqlite3_blob_open leaves the handle null, and closing a null handle does
        // nothing.
        sqlite3_blob_close(handle);
        throw error;
    }
    std::string bytes(static_cast<size_t>(sqlite3_blob_bytes(handle)), '\0');
    const int read = sqlite3_blob_read(handle, bytes.data(), static_cast<int>(bytes.size()), 0);
    sqlite3_blob_close(handle);
    if (read != SQLITE_OK)
        throw SqliteError(m_db, read);
    return bytes;
}

void RecordDatabase::execute(const char* sql)
{
    executeSql(m_db, sql);
}

void RecordDatabase::resetStatements()
{
    for (const auto& [sql, statement] : m_statements)
        statement->reset();
}

} // namespace lunvexa
