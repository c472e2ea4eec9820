#include "BankFileReader.h"

#include "BankFormat.h"
#include "BankLineScan.h"
#include "FileDescriptor.h"

#include "common/GbkCodec.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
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

BankLoad unread(BankRead outcome)
{
    BankLoad load;
    load.outcome = outcome;
    return load;
}

// The format is judged in small pieces, so a bank in the program's own format, decided by its
// first line, is not looked at byte by byte any further.
constexpr size_t formatPiece = 4096;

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

// Room for the lines of the whole file, judged from the lines of its first block, with some to
// spare: growing the line vector of a large bank would copy it once more. The first lines may be
// nothing like the rest (a block of empty lines would ask for ten times the file's size), so the
// estimate is trusted only up to lines that take an eighth of the file's size.
size_t reservedLineCount(size_t linesSoFar, size_t bytesSoFar, size_t fileSize)
{
    const double averageLine = static_cast<double>(bytesSoFar) / static_cast<double>(linesSoFar);
    const auto estimate = static_cast<size_t>(static_cast<double>(fileSize) / averageLine * 1.25);
    const size_t limit = fileSize / 8 / sizeof(LineCells);
    return std::min(estimate, limit) + linesSoFar;
}

// The text of a bank: a buffer and the bytes of it that are text so far.
struct TextBuffer
{
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    size_t capacity = 0;

    explicit TextBuffer(size_t room)
        : bytes(std::make_unique_for_overwrite<char[]>(room))
        , capacity(room)
    {
    }

    void append(std::string_view more)
    {
        if (size + more.size() > capacity) {
            TextBuffer larger(std::max(capacity * 2, size + more.size()));
            std::memcpy(larger.bytes.get(), bytes.get(), size);
            bytes = std::move(larger.bytes);
            capacity = larger.capacity;
        }
        std::memcpy(bytes.get() + size, more.data(), more.size());
        size += more.size();
    }
};

// A bank beyond what the line offsets can address could not be held in memory either.
void checkTextSize(size_t size)
{
    if (size > LineCells::maxOffset)
        throw std::bad_alloc();
}

// Converts the UTF-8 content to GBK block by block, each cut after a whole character, and scans
// the text as it grows.
TextBuffer utf8AsGbk(
    std::string_view content, size_t blockSize, BankLineScan& lines, const ProgressCallback& afterBlock)
{
    // A GBK character takes no more bytes than its UTF-8 form; one with no GBK form becomes "?".
    TextBuffer text(content.size());
    while (!content.empty() && !lines.textEnd()) {
        size_t take = std::min(blockSize, content.size());
        while (take < content.size() && completeUtf8Length(content.substr(0, take)) == 0)
            take = std::min(take + blockSize, content.size());
        const size_t complete = take == content.size() ? take : completeUtf8Length(content.substr(0, take));
        text.append(toGbk(QString::fromUtf8(content.data(), static_cast<qsizetype>(complete))));
        content.remove_prefix(complete);
        lines.scan(text.bytes.get(), text.size);
        if (afterBlock)
            afterBlock(static_cast<long long>(lines.lineCount()));
    }
    return text;
}

// Reads the open bank, fileSize bytes when it was opened, into one buffer and finds its lines.
// False on a read error. readToEnd becomes the offset up to which the content was read when it
// was read to its end, or -1 when its text ended before; cutAtLine is set as BankReading says.
bool readText(
    int fd, size_t fileSize, size_t blockSize, const ProgressCallback& afterBlock, BankLoad& load, off_t& readToEnd)
{
    checkTextSize(fileSize);
    TextBuffer content(fileSize);
    BankFormatScan formatScan;
    std::optional<BankFormat> format;
    // A GBK bank is scanned as its blocks come in.
    std::optional<BankLineScan> lines;
    bool reserved = false;
    while (!(lines && lines->textEnd())) {
        // A file that grew since it was opened shows as changed afterwards; the bytes read are
        // not the bank.
        if (content.size == fileSize)
            break;
        const ssize_t got = readAt(fd, content.bytes.get() + content.size, std::min(blockSize, fileSize - content.size),
            static_cast<off_t>(content.size));
        // A bank cut short by a read error would be saved back cut short: treat it as unreadable.
        if (got < 0)
            return false;
        if (got == 0)
            break;
        for (size_t at = content.size; !format && at < content.size + static_cast<size_t>(got); at += formatPiece) {
            formatScan.feed(
                std::string_view(content.bytes.get() + at, std::min<size_t>(formatPiece, content.size + got - at)));
            if (formatScan.decided())
                format = formatScan.format();
        }
        content.size += static_cast<size_t>(got);
        if (format && !format->utf8 && !lines)
            lines.emplace(format->lineEnd == "\n");
        if (lines) {
            lines->scan(content.bytes.get(), content.size);
            if (!reserved && lines->lineCount() > 0) {
                lines->reserve(reservedLineCount(lines->lineCount(), content.size, fileSize));
                reserved = true;
            }
        }
        if (afterBlock)
            afterBlock(static_cast<long long>(lines ? lines->lineCount() : 0));
    }
    if (!format)
        format = formatScan.format();
    const size_t contentRead = content.size;

    TextBuffer text = std::move(content);
    if (format->utf8) {
        lines.emplace(format->lineEnd == "\n");
        const size_t mark = format->byteOrderMark ? utf8ByteOrderMark.size() : 0;
        text = utf8AsGbk(std::string_view(text.bytes.get() + mark, text.size - mark), blockSize, *lines, afterBlock);
    } else if (!lines) {
        // Decided only at the end (a bank with LF line ends, or of ASCII alone): scanned now,
        // block by block as if it came in.
        lines.emplace(format->lineEnd == "\n");
        for (size_t end = std::min(blockSize, text.size); end < text.size && !lines->textEnd();
             end = std::min(end + blockSize, text.size)) {
            lines->scan(text.bytes.get(), end);
            if (afterBlock)
                afterBlock(static_cast<long long>(lines->lineCount()));
        }
    }
    lines->finish(text.bytes.get(), text.size);
    if (afterBlock)
        afterBlock(static_cast<long long>(lines->lineCount()));

    const size_t textEnd = *lines->textEnd();
    const std::string_view rest(text.bytes.get() + textEnd, text.size - textEnd);
    const bool endMarkLast = rest == "\x1A" && endsAt(fd, static_cast<off_t>(contentRead));
    if (rest.empty() || endMarkLast) {
        readToEnd = static_cast<off_t>(contentRead);
    } else {
        load.cutAtLine = static_cast<long long>(lines->lineOfTextEnd());
        readToEnd = -1;
    }
    load.bank = std::make_shared<const ImportedBank>(std::move(text.bytes), textEnd, lines->takeLines());
    return true;
}

} // namespace

BankLoad readBankFile(const QString& path, const ProgressCallback& afterBlock, size_t blockSize)
{
    const QByteArray name = QFile::encodeName(path);
    FileStatus named {};
    if (::stat(name.constData(), &named) != 0)
        return unread(errno == ENOENT ? BankRead::missing : BankRead::cannotOpen);
    // Only a regular file is opened: opening a FIFO or a device may block, reading one may
    // never end.
    if (!S_ISREG(named.st_mode))
        return unread(BankRead::cannotOpen);
    const timespec began = fileClockNow();
    // Not blocking, in case a FIFO took the file's place since.
    const FileDescriptor file(::open(name.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    FileStatus opened {};
    if (!file.isOpen() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return unread(BankRead::cannotOpen);
    if (!sameFile(named, opened))
        return unread(BankRead::changed);

    BankLoad load;
    off_t readToEnd = -1;
    if (!readText(file.get(), static_cast<size_t>(opened.st_size), blockSize, afterBlock, load, readToEnd))
        return unread(BankRead::cannotOpen);

    // Another program may have rewritten the file in place, or put another file at its path.
    FileStatus after {};
    FileStatus atPath {};
    if (::fstat(file.get(), &after) != 0)
        return unread(BankRead::cannotOpen);
    if (!sameVersion(opened, after) || (readToEnd >= 0 && readToEnd != after.st_size)
        || ::stat(name.constData(), &atPath) != 0 || !sameFile(after, atPath))
        return unread(BankRead::changed);
    load.outcome = isBefore(after.st_ctim, began) ? BankRead::read : BankRead::unsettled;
    return load;
}

BankLoad loadBank(const QString& path, const ProgressCallback& progress, size_t blockSize)
{
    std::chrono::nanoseconds pause {0};
    for (int attempt = 1;; ++attempt) {
        std::this_thread::sleep_for(pause);
        long long reported = 0;
        BankLoad load = readBankFile(
            path,
            [&](long long lines) {
                if (progress && lines > reported)
                    progress(reported = lines);
            },
            blockSize);
        const bool lastAttempt = attempt == readAttempts;
        // A file stamped ahead of this clock (a network file system's clock may run ahead) stays
        // recent for good; nothing was seen changing, so the last read is taken.
        if (load.outcome == BankRead::read || (load.outcome == BankRead::unsettled && lastAttempt)) {
            load.outcome = BankRead::read;
            return load;
        }
        if (load.outcome == BankRead::missing || load.outcome == BankRead::cannotOpen || lastAttempt)
            return unread(load.outcome == BankRead::missing ? BankRead::missing : BankRead::cannotOpen);
        pause = load.outcome == BankRead::changed ? changedPause : fileClockTick();
    }
}

} // namespace lunvexa
