#include "RecordFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>

#include <sys/stat.h>

namespace lunvexa::RecordFiles {

namespace {

const QString databaseName = QStringLiteral("学习记录.db");
const QString asideHead = QStringLiteral("学习记录-损坏-");
// What SQLite keeps beside a database: the journals of WAL and of rollback mode.
const std::array<QString, 3> companionSuffixes
    = {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

bool isRegularOrMissing(const QString& path)
{
    struct stat status = {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

// Whatever is there by the name, a link to nowhere included.
bool isThere(const QString& path)
{
    struct stat status = {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

QString databasePath(const QString& folder)
{
    return QDir(folder).filePath(databaseName);
}

QString examLockPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("学习记录-考试.lock"));
}

QString resolvedFolder(const QString& folder)
{
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return resolved.isEmpty() ? folder : resolved;
}

bool areRegularOrMissing(const QString& folder)
{
    const QString database = databasePath(folder);
    if (!isRegularOrMissing(database))
        return false;
    for (const QString& suffix : companionSuffixes) {
        if (!isRegularOrMissing(database + suffix))
            return false;
    }
    return true;
}

std::optional<QString> setAside(const QString& folder, std::int64_t nowMs)
{
    const QDir dir(folder);
    const QString head = asideHead + QDateTime::fromMSecsSinceEpoch(nowMs).toString(u"yyyyMMdd-HHmmss");
    const auto taken = [&dir](const QString& name) {
        if (isThere(dir.filePath(name)))
            return true;
        for (const QString& suffix : companionSuffixes) {
            if (isThere(dir.filePath(name + suffix)))
                return true;
        }
        return false;
    };
    // An earlier file set aside in the same second keeps its name: this one gets a number.
    for (int copy = 1; copy < 1000; ++copy) {
        const QString name = head + (copy == 1 ? QString() : QStringLiteral("-%1").arg(copy)) + QStringLiteral(".db");
        if (taken(name))
            continue;
        // QFile::rename never replaces a file that is there; a link is renamed, not followed.
        if (!QFile::rename(dir.filePath(databaseName), dir.filePath(name))) {
            if (isThere(dir.filePath(name)))
                continue; // taken in the meantime
            return std::nullopt;
        }
        // A journal left beside a new database would be taken for its own.
        for (const QString& suffix : companionSuffixes) {
            const QString from = dir.filePath(databaseName + suffix);
            if (isThere(from) && !QFile::rename(from, dir.filePath(name + suffix)))
                return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

} // namespace lunvexa::RecordFiles
