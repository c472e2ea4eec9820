/*
 * Turns a failed SQLite result into an exception that keeps the extended code.
 */
#include "SqliteError.h"

#include <sqlite3.h>

namespace lunvexa {

SqliteError::SqliteError(sqlite3* db, int code)
    : std::runtime_error(db ? sqlite3_errmsg(db) : sqlite3_errstr(code))
    , m_code(code)
{
}

} // namespace lunvexa
