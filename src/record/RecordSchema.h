#pragma once

#include <span>

namespace lunvexa {

// The steps that bring the record's database from one version to the next: step k takes a
// database of version k (PRAGMA user_version) to version k + 1, so a database of any earlier
// version is brought up to date step by step. Version 0 is a new, empty file. A later version
// of the program appends steps, never changes one.
std::span<const char* const> recordMigrationSteps();

// The newest version this program knows: the count of steps.
int recordSchemaVersion();

} // namespace lunvexa
