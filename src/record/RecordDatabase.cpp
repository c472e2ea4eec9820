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
    if (found == m_statements.end())
        found = m_statements.emplace(std::string(sql), std::make_unique<SqliteStatement>(m_db, sql)).first;
    // A run broken off by an exception may have left it within its rows.
    found->second->reset();
    return *found->second;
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
