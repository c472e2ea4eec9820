#pragma once

#include <QString>

#include <span>
#include <string_view>

namespace lunvexa {

// Replaces the file with the pieces, one after the other, whole or not at all (replaceFile in
// FileReplacement.h): on failure the old file is left as it was and the result is false.
bool writeBankFile(const QString& path, std::span<const std::string_view> pieces);
// The same for a text in one piece.
bool writeBankFile(const QString& path, std::string_view text);

} // namespace lunvexa
