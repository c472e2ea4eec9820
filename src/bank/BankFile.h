#pragma once

// The bank file: one question a line, "question,options,answer\r\n", GBK bytes as they are,
// no header, no quoting, no number column (rows are numbered when read). A bank edited on
// Linux, in UTF-8 or with LF line ends, is read too (BankFormat.h); saves write GBK and CR LF.

#include "QuestionRow.h"

#include <QString>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

// Called with the count of lines (or rows) done so far.
using ProgressCallback = std::function<void(long long count)>;

// The part of the content that counts as text: it ends before the first 0x00 or 0x1A met
// while stepping by characters, or before a lead byte that is followed by 0x00.
std::string_view bankText(std::string_view content);

// The outcome of one read of a bank file.
enum class BankRead {
    read,
    // Read and seen unchanged, but last changed so recently that a rewrite within the same
    // tick of the file clock would not show: better read again after a pause.
    unsettled,
    // The file changed while it was read (its size, modification or change time, or the file
    // at the path):
    // the lines handed over may be torn and must be read again.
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

// One row per line: fields at ",", the fourth and later fields dropped. Column 0 is the row's
// 1-based position in rows, written only for a line with at least one field, so an empty line
// gives a row of four empty cells.
void appendLineRows(std::span<const std::string_view> lines, std::vector<QuestionRow>& rows);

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

// Columns 1 to 3 of each row joined by "," and ended by "\r\n", the cells byte for byte except
// what would not read back in place: a "," at a character start is written as "，", a CR LF
// pair at a character start as a space, and a 0x00 or 0x1A at a character start or a lead byte without its second
// byte (which would swallow the "," or line end after it) as "?". Lone CR and LF stay.
std::string bankFileText(const std::vector<QuestionRow>& rows, const ProgressCallback& progress = {});

// Replaces the file with the text through a temporary file beside it, named "<bank>.lunvexa-"
// and six letters or digits, keeping the old file's permissions; the folder is synced after
// the rename, and temporary files of that name left by a save that was killed are removed.
// A link to the old file keeps the old bytes. On failure the old file is left as it was and
// the result is false.
bool writeBankFile(const QString& path, std::string_view text);

} // namespace lunvexa
