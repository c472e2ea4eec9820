#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The record's files in the program's folder: the database "学习记录.db", the files SQLite
// keeps beside it, the lock file of the exams in progress, and damaged databases set aside.
// The record opens only regular files of the folder itself: a link there is never followed,
// so nothing outside the folder is ever created, written or renamed.
namespace lunvexa::RecordFiles {

QString databasePath(const QString& folder);
// The file whose locks tell which exams in progress a running copy of the program holds.
QString examLockPath(const QString& folder);

// The folder with the links on its path resolved, or the folder as given when it is not there:
// SQLite refuses a database whose path holds a link anywhere.
QString resolvedFolder(const QString& folder);

// True when the database and each file SQLite keeps beside it is missing or a regular file
// (not a link, a folder, a device or a pipe).
bool areRegularOrMissing(const QString& folder);

// Renames the damaged database and the files SQLite keeps beside it to "学习记录-损坏-" with
// the date and time of the moment (and a number when that name is taken), within the folder;
// gives the new name (without the folder), or nothing when a file could not be renamed.
std::optional<QString> setAside(const QString& folder, std::int64_t nowMs);

} // namespace lunvexa::RecordFiles
