#pragma once

#include "SqliteError.h"

#include <QtGlobal>

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lunvexa {

// Runs statements without results ("BEGIN IMMEDIATE", a schema step); throws SqliteError.
void executeSql(sqlite3* db, const char* sql);

// One prepared statement. Texts are bound and read as BLOBs, byte for byte.
class SqliteStatement final
{
    Q_DISABLE_COPY_MOVE(SqliteStatement)

public:
    // Throws SqliteError.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();

    // Parameters count from 1. A bound text must outlive the next step().
    SqliteStatement& bind(int parameter, std::int64_t value);
    SqliteStatement& bind(int parameter, std::string_view bytes);
    // Named apart: an int argument would fit a double as well as an int64.
    SqliteStatement& bindReal(int parameter, double value);
    SqliteStatement& bindNull(int parameter);

    // True while a row is there; throws SqliteError on failure. After the last row the
    // statement can be bound and stepped again.
    bool step();
    // Ends a run before its last row, so the statement can be bound and stepped again.
    void reset();

    // Columns count from 0.
    std::int64_t integer(int column) const;
    std::string bytes(int column) const;
    double real(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* const m_db;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace lunvexa
