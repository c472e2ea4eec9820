#include "FileReplacement.h"

#include "FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunvexa {

namespace {

constexpr int temporarySuffixLength = 6;

using FileStatus = struct stat;

QString temporaryPrefix(const QString& fileName)
{
    return fileName + QStringLiteral(".lunvexa-");
}

QString temporarySuffix()
{
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < temporarySuffixLength; ++i)
        suffix += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(static_cast<quint32>(alphabet.size()))]);
    return suffix;
}

bool isTemporaryOf(const QString& entry, const QString& fileName)
{
    const QString prefix = temporaryPrefix(fileName);
    return entry.size() == prefix.size() + temporarySuffixLength && entry.startsWith(prefix)
        && std::all_of(entry.begin() + prefix.size(), entry.end(),
            [](QChar c) { return c.unicode() < 0x80 && QChar::isLetterOrNumber(c.unicode()); });
}

// Temporary files of a write that was killed before its rename: complete or not, never the file.
void removeLeftovers(const QString& folder, const QString& fileName)
{
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (isTemporaryOf(entry.fileName(), fileName))
            QFile::remove(entry.absoluteFilePath());
    }
}

// Makes the rename durable: without it a crash may bring the old entry back. A folder this user
// cannot open, or a file system that cannot sync folders, leaves the rename as durable as it gets.
bool syncFolder(const QString& folder)
{
    const FileDescriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return !dir.isOpen() || ::fsync(dir.get()) == 0 || errno == EINVAL || errno == ENOTSUP;
}

} // namespace

bool replaceFile(const QString& path, const FileWriting& write)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QFileInfo target(canonical.isEmpty() ? path : canonical);
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    FileStatus old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return false;

    QString temporaryPath;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporaryPath = target.absolutePath() + u'/' + temporaryPrefix(target.fileName()) + temporarySuffix();
        fd = ::open(
            QFile::encodeName(temporaryPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    FileDescriptor temporary(fd);
    if (!temporary.isOpen())
        return false;
    const QByteArray temporaryName = QFile::encodeName(temporaryPath);
    const bool written = write(temporary.get(), temporaryPath)
        && (!exists || ::fchmod(temporary.get(), old.st_mode & 0777) == 0) && ::fsync(temporary.get()) == 0;
    const bool closed = temporary.close();
    // Until the rename the old file is untouched, also by a kill: a new name takes its place.
    if (!written || !closed || ::rename(temporaryName.constData(), targetName.constData()) != 0) {
        ::unlink(temporaryName.constData());
        return false;
    }
    removeLeftovers(target.absolutePath(), target.fileName());
    return syncFolder(target.absolutePath());
}

} // namespace lunvexa
