#pragma once

// Reading a bank file while another program may be writing it: the file's identity, size and
// times are compared before and after each read, and a bank seen changing is read again, so a
// torn read is never taken for the bank. The file is read into one buffer, which the bank's rows
// then point into (ImportedBank.h).

#include "BankFileText.h"
#include "ImportedBank.h"

#include <QString>

#include <ctime>
#include <memory>

namespace lunvexa {

// The outcome of one read of a bank file.
enum class BankRead {
    read,
    // Read and seen unchanged, but last changed so recently that a rewrite within the same
    // tick of the file clock would not show: better read again after a pause.
    unsettled,
    // The file changed while it was read (its size, modification or change time, or the file
    // at the path): the text read may be torn and must be read again.
    changed,
    // Nothing at the path: the bank of a category that has none yet.
    missing,
    // Not a regular file, read-only, a read error, or no telling whether a file is there (a
    // folder on the way that cannot be searched).
    cannotOpen,
};

// What one read of a bank file gave besides its text.
struct BankReading
{
    BankRead outcome = BankRead::cannotOpen;
    // The 1-based line where the text ended at a 0x00 or 0x1A (see bankText) before the end of
    // the file, or 0 when the text is the whole file. A single 0x1A as the file's last byte, the
    // end mark of old DOS programs, ends nothing: no byte follows it.
    long long cutAtLine = 0;
};

// What a read gets of a bank file: its text and lines are there only when it was read (or read
// while it was still settling, by readBankFile).
struct BankLoad : BankReading
{
    std::shared_ptr<const ImportedBank> bank;
};

inline constexpr size_t defaultBlockSize = 1 << 20;

// The time now of the clock the kernel stamps files with. A file stamped ahead of it, as by a
// network share whose clock runs ahead, stays recent on every read; tests give a clock that lags.
using FileClock = timespec (*)();
timespec systemFileClock();

// One read of an existing bank file into one buffer, its format judged from its first lines
// (BankFormat.h): a UTF-8 bank arrives converted to GBK, without the mark. The buffer is scanned
// for lines block by block as it is read, each block at least blockSize bytes, and reading stops
// where the text ends. Only a regular file is opened, for reading and writing and without being
// created, so a FIFO or a device never blocks the caller. afterBlock is called after each block
// with the count of lines found so far. A file changed at or after the clock's time when the read
// began is unsettled. Running out of memory throws.
BankLoad readBankFile(const QString& path, const ProgressCallback& afterBlock = {}, size_t blockSize = defaultBlockSize,
    FileClock fileClock = systemFileClock);

// The text and lines of a bank file. A file that changed on every one of a few reads cannot be
// opened (a torn read is never taken for the bank). Progress counts the lines read; it starts
// again from the first line when a changed file is read again. A file still unsettled at the last
// read, but never seen changing, is taken as read.
BankLoad loadBank(const QString& path, const ProgressCallback& progress = {}, size_t blockSize = defaultBlockSize,
    FileClock fileClock = systemFileClock);

} // namespace lunvexa
