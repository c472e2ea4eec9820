#pragma once

#include "LineCells.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lunvexa {

struct BlockMasks;

// Finds the lines of a bank's GBK text and the fields of each, in one pass over the bytes as
// they arrive, as the bank file format reads them (BankFileText.h): the text ends before the
// first 0x00 or 0x1A at a character start, or before a lead byte followed by 0x00; lines end at
// "\r\n" (or "\n" in a bank with LF line ends) and fields at ",", each at a character start.
//
// The separators are ASCII, and no byte below 0x80 leads a character, so a byte is the second
// byte of a character exactly when the bytes of 0x80 and above right before it, counted back to
// the last byte below 0x80, are odd in number. The scan works on 64 bytes at a time: a mask of
// the bytes of 0x80 and above gives the second bytes (with a carry into the next 64), a mask of
// the separators and end bytes gives the candidates, and only those are looked at one by one.
class BankLineScan final
{
public:
    explicit BankLineScan(bool lfLineEnds);

    void reserve(size_t lines) { m_lines.reserve(lines); }
    // Scans the text's bytes from where the last call stopped up to `available`, unless the text
    // ended. The bytes given may not change afterwards.
    void scan(const char* text, size_t available);
    // The content is `size` bytes: scans the rest, and the last line ends with the text.
    void finish(const char* text, size_t size);

    // Where the text ended, once it did: at a byte that ends it, or after finish() at the end.
    std::optional<size_t> textEnd() const { return m_textEnd; }
    size_t lineCount() const { return m_lines.size(); }
    // The 1-based line where the text ended: after its last line, or on it when that line
    // reaches the end.
    size_t lineOfTextEnd() const { return m_lineOfTextEnd; }
    std::vector<LineCells> takeLines() { return std::move(m_lines); }

private:
    // The next `count` bytes (up to 64), given their masks.
    void scanBlock(const char* text, size_t count, const BlockMasks& masks);
    void endLine(size_t end, size_t next);
    void endText(size_t end);

    const bool m_lfLineEnds;
    size_t m_scanned = 0;
    std::uint64_t m_secondByteNext = 0; // 1 when the next byte to scan is the second of a character
    size_t m_lineStart = 0;
    size_t m_fieldEnds[3] = {};
    int m_commas = 0; // in the current line, up to the three that end its fields
    std::optional<size_t> m_crAt; // the last CR at a character start
    std::optional<size_t> m_textEnd;
    size_t m_lineOfTextEnd = 0;
    std::vector<LineCells> m_lines;
};

} // namespace lunvexa
