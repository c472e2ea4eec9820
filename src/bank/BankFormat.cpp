#include "BankFormat.h"

namespace lunvexa {

namespace {

bool endsText(unsigned char byte)
{
    return byte == 0x00 || byte == 0x1A;
}

void noteLineBreak(unsigned char byte, unsigned char previous, bool& crlf, bool& lf)
{
    if (byte == '\n') {
        lf = true;
        crlf = crlf || previous == '\r';
    }
}

} // namespace

void BankFormatScan::feed(std::string_view bytes)
{
    if (bytes.empty())
        return;
    for (size_t i = 0; i < bytes.size() && m_offset + i < utf8ByteOrderMark.size(); ++i) {
        if (m_markMatched == m_offset + i && bytes[i] == utf8ByteOrderMark[m_offset + i])
            ++m_markMatched;
    }
    const bool markDecided = m_offset + bytes.size() >= utf8ByteOrderMark.size();
    // A view that can no longer be chosen is not followed any further.
    if (!m_gbk.ended && !(markDecided && hasByteOrderMark()))
        feedGbk(bytes);
    if (!m_utf8.ended && !(markDecided && !hasByteOrderMark() && m_utf8Invalid))
        feedUtf8(bytes);
    m_previous = static_cast<unsigned char>(bytes.back());
    m_offset += bytes.size();
}

void BankFormatScan::feedGbk(std::string_view bytes)
{
    unsigned char previous = m_previous;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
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
        noteLineBreak(byte, previous, m_gbk.crlf, m_gbk.lf);
        previous = byte;
    }
}

void BankFormatScan::feedUtf8(std::string_view bytes)
{
    unsigned char previous = m_previous;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (endsText(byte)) {
            m_utf8.ended = true;
            if (m_continuations > 0)
                m_utf8Invalid = true;
            return;
        }
        noteLineBreak(byte, previous, m_utf8.crlf, m_utf8.lf);
        previous = byte;
        if (m_utf8Invalid || (byte < 0x80 && m_continuations == 0))
            continue;
        if (m_continuations > 0) {
            if (byte < m_continuationLow || byte > m_continuationHigh)
                m_utf8Invalid = true;
            --m_continuations;
            m_continuationLow = 0x80;
            m_continuationHigh = 0xBF;
            continue;
        }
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

} // namespace lunvexa
