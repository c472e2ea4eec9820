#pragma once

#include <span>

namespace lunvexa {

class RecordDatabase;

// The steps that bring the record's database from one version to the next: step k takes a
// database of version k (PRAGMA user_version) to version k + 1, so a database of any earlier
// version is brought up to date step by step. Version 0 is a new, empty file. A later version
// of the program appends steps, never changes one.
std::span<const char* const> recordMigrationSteps();

// Work in code that a step needs besides its SQL, run right after it in the same transaction: what
// the step adds, derived from what the versions before it kept. None for most steps.
using RecordMigrationWork = void (*)(RecordDatabase& database);
RecordMigrationWork recordMigrationWork(int step);

// The newest version this program knows: the count of steps.
int recordSchemaVersion();

} // namespace lunvexa
