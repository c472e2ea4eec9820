#include "BankFormat.h"

namespace {

bool endsText(unsigned char byte)
{
    return byte == 0x00 || byte == 0x1A;
}

} // namespace

void BankFormatScan::feed(std::string_view bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (m_offset < utf8ByteOrderMark.size() && m_markMatched == m_offset && c == utf8ByteOrderMark[m_offset])
            ++m_markMatched;
        if (!m_gbk.ended)
            feedGbk(byte);
        if (!m_utf8.ended)
            feedUtf8(byte);
        m_previous = byte;
        ++m_offset;
    }
}

void BankFormatScan::noteLineBreak(unsigned char byte, LineBreaks& breaks) const
{
    if (byte != '\n')
        return;
    breaks.lf = true;
    if (m_previous == '\r')
        breaks.crlf = true;
}

void BankFormatScan::feedGbk(unsigned char byte)
{
    if (m_gbkTrailNext) {
        m_gbkTrailNext = false;
        // The lead byte before it is dropped with the rest; it is no line break either way.
        if (byte == 0x00) {
            m_gbk.ended = true;
            return;
        }
    } else if (endsText(byte)) {
        m_gbk.ended = true;
        return;
    } else if (byte >= 0x80) {
        m_gbkTrailNext = true;
    }
    // Line breaks count byte by byte, also as trail bytes: a file with such bytes keeps the
    // line end it was read with before.
    noteLineBreak(byte, m_gbk);
}

void BankFormatScan::feedUtf8(unsigned char byte)
{
    if (endsText(byte)) {
        m_utf8.ended = true;
        if (m_continuations > 0)
            m_utf8Invalid = true;
        return;
    }
    noteLineBreak(byte, m_utf8);
    if (m_utf8Invalid)
        return;
    if (m_continuations > 0) {
        if (byte < m_continuationLow || byte > m_continuationHigh)
            m_utf8Invalid = true;
        --m_continuations;
        m_continuationLow = 0x80;
        m_continuationHigh = 0xBF;
        return;
    }
    if (byte < 0x80)
        return;
    m_nonAscii = true;
    // The first continuation byte's range rules out overlong forms, surrogates and code
    // points beyond U+10FFFF.
    if (byte >= 0xC2 && byte <= 0xDF) {
        m_continuations = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        m_continuations = 2;
        m_continuationLow = byte == 0xE0 ? 0xA0 : 0x80;
        m_continuationHigh = byte == 0xED ? 0x9F : 0xBF;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        m_continuations = 3;
        m_continuationLow = byte == 0xF0 ? 0x90 : 0x80;
        m_continuationHigh = byte == 0xF4 ? 0x8F : 0xBF;
    } else {
        m_utf8Invalid = true;
    }
}

bool BankFormatScan::decided() const
{
    if (m_offset < utf8ByteOrderMark.size() && m_markMatched == m_offset)
        return false; // the mark may still follow
    bool utf8 = false;
    if (hasByteOrderMark())
        utf8 = true;
    else if (m_utf8Invalid)
        utf8 = false;
    else if (m_utf8.ended)
        utf8 = m_nonAscii;
    else
        return false;
    const LineBreaks& breaks = utf8 ? m_utf8 : m_gbk;
    return breaks.crlf || breaks.ended;
}

BankFormat BankFormatScan::format() const
{
    BankFormat format;
    format.byteOrderMark = hasByteOrderMark();
    // A sequence cut off by the end of the content is not valid UTF-8.
    format.utf8 = format.byteOrderMark || (!m_utf8Invalid && m_continuations == 0 && m_nonAscii);
    const LineBreaks& breaks = format.utf8 ? m_utf8 : m_gbk;
    if (!breaks.crlf && breaks.lf)
        format.lineEnd = "\n";
    return format;
}
