/*
 * Writes and reads whole files through QFile. A write counts as done only when the file opened and
 * the number of bytes written equals the size asked for.
 */
#include "FileBytes.h"

#include <QFile>

namespace lunvexa {

bool writeFileBytes(const QString& path, std::string_view bytes)
{
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size;
}

std::string fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<unreadable>");
}

} // namespace lunvexa
