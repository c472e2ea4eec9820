#pragma once

// The text of a bank file, in both directions: one question a line,
// "question,options,answer\r\n", GBK bytes as they are, no header, no quoting, no number
// column (rows are numbered when read). A bank edited on Linux, in UTF-8 or with LF line ends,
// is read too (BankFormat.h, BankFileReader.h); saves write GBK and CR LF.
//
// Reading: the text ends before the first 0x00 or 0x1A met while stepping by characters, or
// before a lead byte that is followed by 0x00; it is cut into lines at the line end and each line
// into fields at ",", both found only at a character start (BankLineScan.h). A line gives a row of
// its first three fields; its number is its 1-based position, and an empty line, which has no
// field, gives a row of four empty cells.

#include "ImportedBank.h"
#include "QuestionRow.h"
#include "TextArena.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

class RowStore;

// The line end of every line the program writes.
inline constexpr std::string_view bankLineEnd = "\r\n";

// Called with the count of lines (or rows) done so far.
using ProgressCallback = std::function<void(long long count)>;

// The part of the content that counts as text.
std::string_view bankText(std::string_view content);

// The bytes of a bank file for the rows, in pieces to be written one after the other: columns
// 1 to 3 of each row joined by "," and ended by "\r\n", the cells byte for byte except what would
// not read back in place: a "," at a character start is written as "，", a CR LF pair at a
// character start as a space, and a 0x00 or 0x1A at a character start or a lead byte without its
// second byte (which would swallow the "," or line end after it) as "?". Lone CR and LF stay.
//
// A line of an imported bank is not rebuilt: the pieces point into the bank's text, where its
// fields stand as those rules write them, and lines that follow one another there as they are
// written make one piece, so the unchanged lines of a bank in the program's own format are
// written straight from the bytes that were read. The pieces keep the bank's text; progress
// counts the rows now and then, the caller shows the last count.
class BankFileBytes final
{
public:
    explicit BankFileBytes(const RowStore& rows, const ProgressCallback& progress = {});

    std::span<const std::string_view> pieces() const { return m_pieces; }
    // The pieces joined.
    std::string text() const;

private:
    // Joins the piece to the last one when it continues it in memory.
    void add(std::string_view piece);
    // The text written for rows that are not lines as they stand becomes a piece.
    void addWritten();

    std::shared_ptr<const ImportedBank> m_bank;
    TextArena m_written;
    std::string m_writing;
    std::vector<std::string_view> m_pieces;
};

// The bytes of a bank file for the rows, by the rules of BankFileBytes, in one text.
std::string bankFileText(std::span<const QuestionRow> rows, const ProgressCallback& progress = {});

} // namespace lunvexa
