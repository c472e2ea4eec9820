/*
 * Opens a connection of its own, runs each statement of the SQL in turn and returns the outcome of
 * the last one run.
 */
#include "SqlText.h"

#include <QFile>

#include <sqlite3.h>

namespace lunvexa {

std::string runSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    std::string result = "<failed>";
    sqlite3_stmt* statement = nullptr;
    // Prepare moves sql past the statement it took, so each pass runs the next one; an empty rest
    // yields no statement and ends the loop.
    while (sqlite3_prepare_v2(db, sql, -1, &statement, &sql) == SQLITE_OK && statement) {
        const int code = sqlite3_step(statement);
        result = code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
            : code == SQLITE_DONE   ? ""
                                    : sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close(db);
    return result;
}

} // namespace lunvexa
