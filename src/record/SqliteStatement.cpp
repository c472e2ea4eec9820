/*
 * Wraps sqlite3 prepared statements so that failures throw SqliteError and a statement can be
 * bound and stepped again and again; executeSql runs SQL text without results directly on the
 * connection.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

namespace lunvexa {

void executeSql(sqlite3* db, const char* sql)
{
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        throw SqliteError(db, sqlite3_extended_errcode(db));
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql)
    : m_db(db)
{
    // The length is passed, so the text need not end in a null byte.
    const int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), 0, &m_statement, nullptr);
    if (code != SQLITE_OK)
        throw SqliteError(db, sqlite3_extended_errcode(db));
}

SqliteStatement::~SqliteStatement()
{
    // sqlite3_finalize treats a null statement as a no-op.
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::bind(int parameter, std::int64_t value)
{
    sqlite3_bind_int64(m_statement, parameter, value);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int parameter, std::string_view bytes)
{
    // An empty text is an empty BLOB, never NULL: SQLite takes a null pointer for NULL.
    sqlite3_bind_blob64(m_statement, parameter, bytes.data() ? bytes.data() : "", bytes.size(), SQLITE_STATIC);
    return *this;
}

SqliteStatement& SqliteStatement::bindReal(int parameter, double value)
{
    sqlite3_bind_double(m_statement, parameter, value);
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int parameter)
{
    sqlite3_bind_null(m_statement, parameter);
    return *this;
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE) {
        // Reset at once, so the statement holds no transaction open and can be used again.
        sqlite3_reset(m_statement);
        return false;
    }
    // The error is built before the reset, so it carries the failed step's code and message.
    SqliteError error(m_db, sqlite3_extended_errcode(m_db));
    sqlite3_reset(m_statement);
    throw error;
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string SqliteStatement::bytes(int column) const
{
    const void* data = sqlite3_column_blob(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    // sqlite3_column_blob gives null both for a NULL column and for a zero-length value, so both
    // read as an empty string. The size is read after the pointer, the order SQLite asks for.
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

} // namespace lunvexa
