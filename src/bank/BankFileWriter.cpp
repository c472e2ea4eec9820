#include "BankFileWriter.h"

#include "FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace lunvexa {

namespace {

constexpr int temporarySuffixLength = 6;

using FileStatus = struct stat;

// How much is written before the disk is asked to start writing it out.
constexpr off_t writeBackStep = 4 << 20;

// Gathered writes, as many pieces a call as the system takes. The disk starts writing each few
// megabytes out while the next are written, so the sync that follows waits for the last only.
bool writeAll(int fd, std::span<const std::string_view> pieces)
{
    off_t written = 0;
    off_t writtenBack = 0;
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const std::string_view piece : pieces) {
        if (!piece.empty())
            vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
    }
    for (size_t next = 0; next < vectors.size();) {
        const auto count = static_cast<int>(std::min<size_t>(vectors.size() - next, IOV_MAX));
        ssize_t put = ::writev(fd, vectors.data() + next, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        written += put;
        if (written - writtenBack >= writeBackStep) {
            // Only a hint: where the system cannot, the sync writes everything.
            ::sync_file_range(fd, writtenBack, written - writtenBack, SYNC_FILE_RANGE_WRITE);
            writtenBack = written;
        }
        for (; put > 0 && static_cast<size_t>(put) >= vectors[next].iov_len; ++next)
            put -= static_cast<ssize_t>(vectors[next].iov_len);
        if (put > 0) {
            vectors[next].iov_base = static_cast<char*>(vectors[next].iov_base) + put;
            vectors[next].iov_len -= static_cast<size_t>(put);
        }
    }
    return true;
}

QString temporaryPrefix(const QString& bankName)
{
    return bankName + QStringLiteral(".lunvexa-");
}

QString temporarySuffix()
{
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < temporarySuffixLength; ++i)
        suffix += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(static_cast<quint32>(alphabet.size()))]);
    return suffix;
}

bool isTemporaryOf(const QString& entry, const QString& bankName)
{
    const QString prefix = temporaryPrefix(bankName);
    return entry.size() == prefix.size() + temporarySuffixLength && entry.startsWith(prefix)
        && std::all_of(entry.begin() + prefix.size(), entry.end(),
            [](QChar c) { return c.unicode() < 0x80 && QChar::isLetterOrNumber(c.unicode()); });
}

// Temporary files of a save that was killed before its rename: complete or not, never the bank.
void removeLeftovers(const QString& folder, const QString& bankName)
{
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (isTemporaryOf(entry.fileName(), bankName))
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

bool writeBankFile(const QString& path, std::string_view text)
{
    return writeBankFile(path, std::span(&text, 1));
}

bool writeBankFile(const QString& path, std::span<const std::string_view> pieces)
{
    // Through a symbolic link the file it points to is replaced, so the link stays a link.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QFileInfo target(canonical.isEmpty() ? path : canonical);
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    FileStatus old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return false;

    QByteArray temporaryName;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporaryName
            = QFile::encodeName(target.absolutePath() + u'/' + temporaryPrefix(target.fileName()) + temporarySuffix());
        fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    FileDescriptor temporary(fd);
    if (!temporary.isOpen())
        return false;
    const bool written = writeAll(temporary.get(), pieces)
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
