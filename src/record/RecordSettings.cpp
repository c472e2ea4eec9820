/*
 * Stores and fetches settings as byte strings in the settings table, one row per key.
 */
#include "RecordSettings.h"

#include "RecordDatabase.h"

namespace lunvexa::RecordSettings {

void put(RecordDatabase& database, const std::string& key, const std::string& value)
{
    // Putting a key again replaces its value.
    database.statement("INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)").bind(1, key).bind(2, value).step();
}

std::optional<std::string> get(RecordDatabase& database, const std::string& key)
{
    SqliteStatement& select = database.statement("SELECT value FROM settings WHERE key = ?1");
    select.bind(1, key);
    // A key never put gives nothing rather than an empty string.
    return select.step() ? std::optional(select.bytes(0)) : std::nullopt;
}

} // namespace lunvexa::RecordSettings
