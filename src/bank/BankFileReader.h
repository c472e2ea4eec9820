#pragma once

// Reading a bank file while another program may be writing it: the file's identity, size and
// times are compared before and after each read, and a bank seen changing is read again, so a
// torn read is never taken for the bank.

#include "BankFileText.h"

#include <QString>

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace lunvexa {

// The outcome of one read of a bank file.
enum class BankRead {
    read,
    // Read and seen unchanged, but last changed so recently that a rewrite within the same
    // tick of the file clock would not show: better read again after a pause.
    unsettled,
    // The file changed while it was read (its size, modification or change time, or the file
    // at the path): the lines handed over may be torn and must be read again.
    changed,
    // Nothing at the path: the bank of a category that has none yet.
    missing,
    // Not a regular file, read-only, a read error, or no telling whether a file is there (a
    // folder on the way that cannot be searched).
    cannotOpen,
};

// What one read of a bank file gave besides its lines.
struct BankReading
{
    BankRead outcome = BankRead::cannotOpen;
    // The 1-based line where the text ended at a 0x00 or 0x1A (see bankText) before the end of
    // the file, or 0 when the text is the whole file. A single 0x1A as the file's last byte, the
    // end mark of old DOS programs, ends nothing: no byte follows it.
    long long cutAtLine = 0;
};

// Hands over the lines of an existing bank file's text in order, a batch at a time, after
// judging its format (BankFormat.h): a UTF-8 bank arrives converted to GBK, without the mark.
// Only a regular file is opened, for reading and writing and without being created, so a FIFO
// or a device never blocks the caller. It is read in blocks of at least blockSize bytes,
// never whole, so a large bank does not hold its file and its rows in memory at once.
using LineBatchCallback = std::function<void(std::span<const std::string_view> lines)>;
inline constexpr size_t defaultBlockSize = 1 << 20;
BankReading readBankLines(const QString& path, const LineBatchCallback& onLines, size_t blockSize = defaultBlockSize);

// What an import gets of a bank file: its outcome is read, missing or cannotOpen, and its rows
// are there only when it was read.
struct BankLoad : BankReading
{
    std::vector<QuestionRow> rows;
};

// The rows of a bank file. A file that changed on every one of a few reads cannot be opened (a
// torn read is never taken for the bank). Progress counts the lines read; it starts again from
// the first line when a changed file is read again.
BankLoad loadBankRows(const QString& path, const ProgressCallback& progress = {}, size_t blockSize = defaultBlockSize);

} // namespace lunvexa
