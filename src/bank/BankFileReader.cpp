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

// The content of a bank as it is read: its bytes, its format once decided and, for a GBK bank,
// its lines as scanned so far.
struct ContentRead
{
    TextBuffer content;
    BankFormatScan formatScan;
    std::optional<BankFormat> format;
    std::optional<BankLineScan> lines;
};

// Judges the format from the block just read, in pieces, until it is decided.
void judgeFormat(ContentRead& read, size_t blockStart, size_t blockEnd)
{
    for (size_t at = blockStart; !read.format && at < blockEnd; at += formatPiece) {
        read.formatScan.feed(
            std::string_view(read.content.bytes.get() + at, std::min<size_t>(formatPiece, blockEnd - at)));
        if (read.formatScan.decided())
            read.format = read.formatScan.format();
    }
}

// Reads the open bank's first fileSize bytes (its size when it was opened) block by block, a GBK
// bank's lines scanned as the blocks come in, until its text ends; none on a read error. A file
// that grew since it was opened shows as changed afterwards.
std::optional<ContentRead> readContent(int fd, size_t fileSize, size_t blockSize, const ProgressCallback& afterBlock)
{
    ContentRead read {TextBuffer(fileSize), {}, {}, {}};
    TextBuffer& content = read.content;
    bool reserved = false;
    while (!(read.lines && read.lines->textEnd()) && content.size < fileSize) {
        const ssize_t got = readAt(fd, content.bytes.get() + content.size, std::min(blockSize, fileSize - content.size),
            static_cast<off_t>(content.size));
        // A bank cut short by a read error would be saved back cut short: treat it as unreadable.
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        judgeFormat(read, content.size, content.size + static_cast<size_t>(got));
        content.size += static_cast<size_t>(got);
        if (read.format && !read.format->utf8 && !read.lines)
            read.lines.emplace(read.format->lineEnd == "\n");
        if (read.lines) {
            read.lines->scan(content.bytes.get(), content.size);
            if (!reserved && read.lines->lineCount() > 0) {
                read.lines->reserve(reservedLineCount(read.lines->lineCount(), content.size, fileSize));
                reserved = true;
            }
        }
        if (afterBlock)
            afterBlock(static_cast<long long>(read.lines ? read.lines->lineCount() : 0));
    }
    if (!read.format)
        read.format = read.formatScan.format();
    return read;
}

// The bank's GBK text and its lines, all scanned up to where the text ends.
struct ScannedText
{
    TextBuffer text;
    BankLineScan lines;
};

// A UTF-8 bank is converted; a bank whose format was decided only at the end (LF line ends, or
// ASCII alone) is scanned now, block by block as if it came in.
ScannedText scannedGbkText(ContentRead read, size_t blockSize, const ProgressCallback& afterBlock)
{
    const BankFormat format = *read.format;
    const bool scannedAsRead = read.lines.has_value();
    ScannedText scanned {std::move(read.content), std::move(read.lines).value_or(BankLineScan(format.lineEnd == "\n"))};
    TextBuffer& text = scanned.text;
    BankLineScan& lines = scanned.lines;
    if (format.utf8) {
        const size_t mark = format.byteOrderMark ? utf8ByteOrderMark.size() : 0;
        text = utf8AsGbk(std::string_view(text.bytes.get() + mark, text.size - mark), blockSize, lines, afterBlock);
    } else if (!scannedAsRead) {
        for (size_t end = std::min(blockSize, text.size); end < text.size && !lines.textEnd();
             end = std::min(end + blockSize, text.size)) {
            lines.scan(text.bytes.get(), end);
            if (afterBlock)
                afterBlock(static_cast<long long>(lines.lineCount()));
        }
    }
    lines.finish(text.bytes.get(), text.size);
    if (afterBlock)
        afterBlock(static_cast<long long>(lines.lineCount()));
    return scanned;
}

// What reading a bank's text gave: the bank, the line where its text was cut (BankReading), and
// when it was read to its end, the offset up to which its content was read.
struct TextRead
{
    std::shared_ptr<const ImportedBank> bank;
    long long cutAtLine = 0;
    std::optional<off_t> readToEnd;
};

// Reads the open bank, fileSize bytes when it was opened, into one buffer and finds its lines;
// none on a read error.
std::optional<TextRead> readText(int fd, size_t fileSize, size_t blockSize, const ProgressCallback& afterBlock)
{
    checkTextSize(fileSize);
    std::optional<ContentRead> content = readContent(fd, fileSize, blockSize, afterBlock);
    if (!content)
        return std::nullopt;
    const size_t contentRead = content->content.size;
    ScannedText scanned = scannedGbkText(std::move(*content), blockSize, afterBlock);

    TextRead read;
    const size_t textEnd = *scanned.lines.textEnd();
    const std::string_view rest(scanned.text.bytes.get() + textEnd, scanned.text.size - textEnd);
    const bool endMarkLast = rest == "\x1A" && endsAt(fd, static_cast<off_t>(contentRead));
    if (rest.empty() || endMarkLast)
        read.readToEnd = static_cast<off_t>(contentRead);
    else
        read.cutAtLine = static_cast<long long>(scanned.lines.lineOfTextEnd());
    read.bank = std::make_shared<const ImportedBank>(std::move(scanned.text.bytes), textEnd, scanned.lines.takeLines());
    return read;
}

} // namespace

timespec systemFileClock()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

BankLoad readBankFile(const QString& path, const ProgressCallback& afterBlock, size_t blockSize, FileClock fileClock)
{
    const QByteArray name = QFile::encodeName(path);
    FileStatus named {};
    if (::stat(name.constData(), &named) != 0)
        return unread(errno == ENOENT ? BankRead::missing : BankRead::cannotOpen);
    // Only a regular file is opened: opening a FIFO or a device may block, reading one may
    // never end.
    if (!S_ISREG(named.st_mode))
        return unread(BankRead::cannotOpen);
    const timespec began = fileClock();
    // Not blocking, in case a FIFO took the file's place since.
    const FileDescriptor file(::open(name.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    FileStatus opened {};
    if (!file.isOpen() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return unread(BankRead::cannotOpen);
    if (!sameFile(named, opened))
        return unread(BankRead::changed);

    std::optional<TextRead> read = readText(file.get(), static_cast<size_t>(opened.st_size), blockSize, afterBlock);
    if (!read)
        return unread(BankRead::cannotOpen);

    // Another program may have rewritten the file in place, or put another file at its path.
    FileStatus after {};
    FileStatus atPath {};
    if (::fstat(file.get(), &after) != 0)
        return unread(BankRead::cannotOpen);
    if (!sameVersion(opened, after) || (read->readToEnd && *read->readToEnd != after.st_size)
        || ::stat(name.constData(), &atPath) != 0 || !sameFile(after, atPath))
        return unread(BankRead::changed);
    BankLoad load;
    load.outcome = isBefore(after.st_ctim, began) ? BankRead::read : BankRead::unsettled;
    load.cutAtLine = read->cutAtLine;
    load.bank = std::move(read->bank);
    return load;
}

BankLoad loadBank(const QString& path, const ProgressCallback& progress, size_t blockSize, FileClock fileClock)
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
            blockSize, fileClock);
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
