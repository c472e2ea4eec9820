#include "BankFileReader.h"

#include "BankFormat.h"
#include "FileDescriptor.h"

#include "common/GbkCodec.h"
#include "common/TextPrimitives.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace lunvexa {

namespace {

// A bank that changes on every read is given up after this many reads, each after a pause
// that lets the program writing it finish.
constexpr int readAttempts = 3;
constexpr std::chrono::milliseconds changedPause {20};

using FileStatus = struct stat;

// The bytes read at the offset, fewer only at the end of the file; -1 on a read error.
ssize_t readAt(int fd, char* data, size_t size, off_t offset)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

bool sameFile(const FileStatus& a, const FileStatus& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool isBefore(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Every write changes the size or the modification time, and the change time too, which no
// program can set back.
bool sameVersion(const FileStatus& a, const FileStatus& b)
{
    return sameFile(a, b) && a.st_size == b.st_size && sameTime(a.st_mtim, b.st_mtim) && sameTime(a.st_ctim, b.st_ctim);
}

// The clock the kernel stamps files with.
timespec fileClockNow()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

// Long enough for the clock that stamps files to move on, so a file that was written right
// before a read counts as settled when it is read again.
std::chrono::nanoseconds fileClockTick()
{
    timespec resolution {};
    clock_getres(CLOCK_REALTIME_COARSE, &resolution);
    const auto tick = std::chrono::seconds(resolution.tv_sec) + std::chrono::nanoseconds(resolution.tv_nsec);
    return std::clamp<std::chrono::nanoseconds>(
        tick + std::chrono::milliseconds(1), std::chrono::milliseconds(1), changedPause);
}

// The format of the open bank, read from its start until it is decided; nothing on a read error.
std::optional<BankFormat> scanFormat(int fd, size_t blockSize)
{
    BankFormatScan scan;
    std::string block(blockSize, '\0');
    off_t offset = 0;
    while (!scan.decided()) {
        const ssize_t got = readAt(fd, block.data(), block.size(), offset);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        scan.feed(std::string_view(block.data(), static_cast<size_t>(got)));
        offset += got;
    }
    return scan.format();
}

// The length of the bytes without an unfinished UTF-8 sequence at their end, which waits for
// the next block.
size_t completeUtf8Length(std::string_view bytes)
{
    for (size_t back = 1; back <= std::min<size_t>(3, bytes.size()); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if (byte < 0x80)
            break;
        if (byte >= 0xC0) {
            const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            return length > back ? bytes.size() - back : bytes.size();
        }
    }
    return bytes.size();
}

// True when the file has no byte at the offset; false also on a read error.
bool endsAt(int fd, off_t offset)
{
    char byte = 0;
    return readAt(fd, &byte, 1, offset) == 0;
}

// Hands over the lines of the open bank's text, read in blocks from the start. False on a read
// error. readToEnd becomes the offset up to which the content was read when it was read to its
// end, or -1 when its text ended before; cutAtLine is set as BankReading says.
bool handOverLines(int fd, const BankFormat& format, size_t blockSize, const LineBatchCallback& onLines,
    off_t& readToEnd, long long& cutAtLine)
{
    // The unfinished last line of a block, then the next block. It starts at a line start, so
    // it is cut at the same character boundaries as the whole text would be.
    std::string buffer;
    // A UTF-8 bank's bytes as read, after an unfinished character of the block before.
    std::string undecoded;
    off_t offset = format.byteOrderMark ? static_cast<off_t>(utf8ByteOrderMark.size()) : 0;
    long long linesDone = 0;
    for (;;) {
        const size_t kept = buffer.size();
        // A line longer than a block doubles the read, so it is not scanned again and again.
        const size_t block = std::max(blockSize, kept);
        std::string& target = format.utf8 ? undecoded : buffer;
        const size_t start = target.size();
        target.resize(start + block);
        const ssize_t got = readAt(fd, target.data() + start, block, offset);
        // A bank cut short by a read error would be saved back cut short: treat it as unreadable.
        if (got < 0)
            return false;
        target.resize(start + static_cast<size_t>(got));
        offset += got;
        if (format.utf8) {
            const size_t complete = got == 0 ? undecoded.size() : completeUtf8Length(undecoded);
            buffer += toGbk(QString::fromUtf8(undecoded.data(), static_cast<qsizetype>(complete)));
            undecoded.erase(0, complete);
        }

        const std::string_view text = bankText(buffer);
        std::vector<std::string_view> lines = splitTextViews(text, format.lineEnd);
        if (got == 0 || text.size() < buffer.size()) {
            onLines(lines);
            const std::string_view rest = std::string_view(buffer).substr(text.size());
            const bool endMarkLast = rest == "\x1A" && undecoded.empty() && (got == 0 || endsAt(fd, offset));
            if (rest.empty() || endMarkLast) {
                readToEnd = offset;
                return true;
            }
            // The text's last line ends at the cut unless the cut starts a line of its own.
            const bool cutStartsLine = text.empty() || text.ends_with(format.lineEnd);
            cutAtLine = linesDone + static_cast<long long>(lines.size()) + (cutStartsLine ? 1 : 0);
            readToEnd = -1;
            return true;
        }
        // A last line that reaches the end of the block may go on in the next one.
        size_t done = text.size();
        if (!lines.empty() && lines.back().data() + lines.back().size() == text.data() + text.size()) {
            done = static_cast<size_t>(lines.back().data() - text.data());
            lines.pop_back();
        }
        onLines(lines);
        linesDone += static_cast<long long>(lines.size());
        buffer.erase(0, done);
    }
}

// The lines of the whole file, judged from its first lines, with some room to spare: growing
// the row vector of a large bank would copy every row once more. The first lines may be nothing
// like the rest (a block of empty lines would ask for 64 times the file's size), so the
// estimate is trusted only up to rows that take twice the file's size.
size_t reservedRowCount(std::span<const std::string_view> firstLines, qint64 fileSize)
{
    const auto* first = firstLines.front().data();
    const auto* last = firstLines.back().data() + firstLines.back().size();
    const double averageLine = static_cast<double>(last - first + bankLineEnd.size()) / firstLines.size();
    const auto estimate = static_cast<size_t>(static_cast<double>(fileSize) / averageLine * 1.25);
    const size_t limit = static_cast<size_t>(std::max<qint64>(fileSize, 0)) * 2 / sizeof(QuestionRow);
    return std::min(estimate, limit) + firstLines.size();
}

} // namespace

BankReading readBankLines(const QString& path, const LineBatchCallback& onLines, size_t blockSize)
{
    const QByteArray name = QFile::encodeName(path);
    FileStatus named {};
    if (::stat(name.constData(), &named) != 0)
        return {errno == ENOENT ? BankRead::missing : BankRead::cannotOpen};
    // Only a regular file is opened: opening a FIFO or a device may block, reading one may
    // never end.
    if (!S_ISREG(named.st_mode))
        return {BankRead::cannotOpen};
    const timespec began = fileClockNow();
    // Not blocking, in case a FIFO took the file's place since.
    const FileDescriptor file(::open(name.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    FileStatus opened {};
    if (!file.isOpen() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return {BankRead::cannotOpen};
    if (!sameFile(named, opened))
        return {BankRead::changed};

    const std::optional<BankFormat> format = scanFormat(file.get(), blockSize);
    off_t readToEnd = -1;
    long long cutAtLine = 0;
    if (!format || !handOverLines(file.get(), *format, blockSize, onLines, readToEnd, cutAtLine))
        return {BankRead::cannotOpen};

    // Another program may have rewritten the file in place, or put another file at its path.
    FileStatus after {};
    FileStatus atPath {};
    if (::fstat(file.get(), &after) != 0)
        return {BankRead::cannotOpen};
    if (!sameVersion(opened, after) || (readToEnd >= 0 && readToEnd != after.st_size)
        || ::stat(name.constData(), &atPath) != 0 || !sameFile(after, atPath))
        return {BankRead::changed};
    return {isBefore(after.st_ctim, began) ? BankRead::read : BankRead::unsettled, cutAtLine};
}

BankLoad loadBankRows(const QString& path, const ProgressCallback& progress, size_t blockSize)
{
    std::chrono::nanoseconds pause {0};
    for (int attempt = 1;; ++attempt) {
        std::this_thread::sleep_for(pause);
        BankLoad load;
        std::vector<QuestionRow>& rows = load.rows;
        const qint64 fileSize = QFileInfo(path).size();
        static_cast<BankReading&>(load) = readBankLines(
            path,
            [&](std::span<const std::string_view> lines) {
                if (rows.empty() && !lines.empty())
                    rows.reserve(reservedRowCount(lines, fileSize));
                appendLineRows(lines, rows);
                if (progress && !lines.empty())
                    progress(static_cast<long long>(rows.size()));
            },
            blockSize);
        const bool lastAttempt = attempt == readAttempts;
        // A file stamped ahead of this clock (a network file system's clock may run ahead) stays
        // recent for good; nothing was seen changing, so the last read is taken.
        if (load.outcome == BankRead::read || (load.outcome == BankRead::unsettled && lastAttempt)) {
            load.outcome = BankRead::read;
            return load;
        }
        if (load.outcome == BankRead::missing || load.outcome == BankRead::cannotOpen || lastAttempt) {
            // Rows of a read that failed halfway are no bank.
            BankLoad unread;
            unread.outcome = load.outcome == BankRead::missing ? BankRead::missing : BankRead::cannotOpen;
            return unread;
        }
        pause = load.outcome == BankRead::changed ? changedPause : fileClockTick();
    }
}

} // namespace lunvexa
