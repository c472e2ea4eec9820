#pragma once

#include <QString>

#include <optional>

namespace lunvexa {

enum class ExportFormat { pdf, xlsx, csv };

// The format a file name asks for by its extension, in any letter case: ".pdf", ".xlsx" or ".csv";
// nothing for any other name.
std::optional<ExportFormat> exportFormatForPath(const QString& path);

} // namespace lunvexa
