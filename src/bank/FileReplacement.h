#pragma once

// Replacing a file whole or not at all. Not QSaveFile: it cannot report an fsync error, does not
// sync the folder after the rename, and cannot tell this program's leftover temporary files from
// a user's.

#include <QString>

#include <functional>

namespace lunvexa {

// Writes the file's new content into a temporary file beside it, named "<file>.lunvexa-" and six
// letters or digits, which takes the file's place only when write returned true and the content
// is on the disk: it keeps the old file's permissions, the folder is synced after the rename, and
// temporary files of that name left by a write that was killed are removed. The old file is
// replaced, not rewritten, so a link to it keeps the old bytes; through a symbolic link the file
// it points to is replaced. write gets the temporary file open for writing, as a descriptor and
// by its path (for writers that open a file by name: they write to the same file, never create
// another one there). On failure the old file is left as it was, the temporary file is gone and
// the result is false.
using FileWriting = std::function<bool(int descriptor, const QString& temporaryPath)>;
bool replaceFile(const QString& path, const FileWriting& write);

} // namespace lunvexa
