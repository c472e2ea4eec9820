#pragma once

// Replacing a bank file whole or not at all. Not QSaveFile: it cannot report an fsync error,
// does not sync the folder after the rename, and cannot tell this program's leftover temporary
// files from a user's.

#include <QString>

#include <span>
#include <string_view>

namespace lunvexa {

// Replaces the file with the pieces, one after the other, through a temporary file beside it, named "<bank>.lunvexa-"
// and six letters or digits, keeping the old file's permissions; the folder is synced after
// the rename, and temporary files of that name left by a save that was killed are removed.
// A link to the old file keeps the old bytes. On failure the old file is left as it was and
// the result is false.
bool writeBankFile(const QString& path, std::span<const std::string_view> pieces);
// The same for a text in one piece.
bool writeBankFile(const QString& path, std::string_view text);

} // namespace lunvexa
