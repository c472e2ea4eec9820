#pragma once

// How a bank file is read. The program writes GBK with CR LF, but on Linux the spreadsheet
// program and text editors write UTF-8 with LF, so a bank edited there is recognised:
// - UTF-8 when the content begins with the byte order mark, or when its text (the bytes
//   before the first 0x00 or 0x1A) is valid UTF-8 and holds a byte of 0x80 or above;
// - LF line ends when that text holds no CR LF but does hold an LF.
// Every other file is GBK with CR LF line ends, read byte for byte.

#include <cstddef>
#include <string_view>

namespace lunvexa {

struct BankFormat
{
    bool utf8 = false;
    bool byteOrderMark = false; // the first three bytes are the UTF-8 mark, never part of a question
    std::string_view lineEnd = "\r\n";

    friend bool operator==(const BankFormat&, const BankFormat&) = default;
};

inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// Judges the format from the content, fed in order in pieces of any size. A bank in the
// program's own format is decided by its first line, so the reader stops feeding then.
//
// A GBK text is taken for UTF-8 only by chance: of the 6,763 GB2312 hanzi, 930 happen to be
// a complete two-byte UTF-8 sequence and 589 the start of a longer one, the rest break UTF-8
// at once. A text of n hanzi therefore passes with a chance below 0.23 to the power n: about
// one in three million for a question of ten characters, never in practice for a whole bank.
// Only a bank of a word or two can be mistaken; one of plain ASCII reads the same either way.
class BankFormatScan final
{
public:
    void feed(std::string_view bytes);
    // True when no further content can change the format.
    bool decided() const;
    // The format, taking what was fed as the whole content.
    BankFormat format() const;

private:
    struct LineBreaks
    {
        bool crlf = false;
        bool lf = false;
        bool ended = false; // the text ended; later bytes do not count
    };

    bool hasByteOrderMark() const { return m_markMatched == utf8ByteOrderMark.size(); }
    void feedGbk(std::string_view bytes);
    void feedUtf8(std::string_view bytes);

    size_t m_offset = 0;
    size_t m_markMatched = 0;
    unsigned char m_previous = 0;

    // The text as GBK: it ends at a 0x00 or 0x1A that starts a character, or before a lead
    // byte followed by 0x00.
    LineBreaks m_gbk;
    bool m_gbkTrailNext = false;

    // The text as UTF-8: it ends at the first 0x00 or 0x1A.
    LineBreaks m_utf8;
    bool m_utf8Invalid = false;
    bool m_nonAscii = false;
    int m_continuations = 0; // still expected in the current sequence
    unsigned char m_continuationLow = 0x80;
    unsigned char m_continuationHigh = 0xBF;
};

} // namespace lunvexa
