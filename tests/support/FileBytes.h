#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace lunvexa {

// Whole files as the tests write them and read back what the program wrote, byte for byte.

// Creates or truncates the file and writes the bytes; false when any of them was not written.
bool writeFileBytes(const QString& path, std::string_view bytes);

// The file's bytes, or "<unreadable>" when it cannot be read, so a missing file never passes
// for an empty one.
std::string fileBytes(const QString& path);

} // namespace lunvexa
