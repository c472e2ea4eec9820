#pragma once

#include <stdexcept>

struct sqlite3;

namespace lunvexa {

// A failed SQLite call and its extended result code.
class SqliteError final : public std::runtime_error
{
public:
    // The message is the connection's; without one, SQLite's text for the code.
    SqliteError(sqlite3* db, int code);

    int code() const { return m_code; }

private:
    int m_code;
};

} // namespace lunvexa
