#pragma once

#include <QString>

#include <string>

namespace lunvexa {

// Runs SQL on the database file through a connection of its own and gives the first result
// row's first column: "" when there is no row, SQLite's message when a statement fails.
std::string runSql(const QString& path, const char* sql);

} // namespace lunvexa
