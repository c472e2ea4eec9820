/*
 * Maps a path's last suffix to an export format by a case-insensitive match against a fixed table.
 */
#include "ExportFormat.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace lunvexa {

std::optional<ExportFormat> exportFormatForPath(const QString& path)
{
    static const auto extensions = std::to_array<std::pair<QStringView, ExportFormat>>({
        {u"pdf", ExportFormat::pdf},
        {u"xlsx", ExportFormat::xlsx},
        {u"csv", ExportFormat::csv},
    });
    // Only the text after the last dot counts: "a.tar.PDF" gives "PDF", a pdf; a name without a
    // dot matches nothing.
    const QString suffix = QFileInfo(path).suffix();
    for (const auto& [extension, format] : extensions) {
        if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

} // namespace lunvexa
