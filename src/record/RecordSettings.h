#pragma once

#include <optional>
#include <string>

namespace lunvexa {

class RecordDatabase;

// Settings the program remembers, by key, for LearningRecord::write and read.
namespace RecordSettings {

void put(RecordDatabase& database, const std::string& key, const std::string& value);
std::optional<std::string> get(RecordDatabase& database, const std::string& key);

} // namespace RecordSettings

} // namespace lunvexa
