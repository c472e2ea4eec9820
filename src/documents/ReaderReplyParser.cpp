/*
 * Parses the reader process's output as it arrives. feed appends bytes to a buffer and takes whole
 * frames until one is incomplete, the reply finishes or a bad frame refuses it. Consumed bytes,
 * tracked by m_offset, are dropped after each feed. The greeting must come first, then progress,
 * length and text frames, then a result frame that ends the bytes received. result gives the text
 * only when finished with no fault; any other state reads as damaged.
 */
#include "ReaderReplyParser.h"

#include "ReaderProtocol.h"

#include <QStringDecoder>

#include <algorithm>

namespace lunvexa {

namespace {

// A tag and up to 12 digits: no frame number of the protocol is longer.
constexpr qsizetype maxHeaderLength = 13;

// Plain decimal digits, nothing else; -1 for anything else.
qint64 frameNumber(QByteArrayView digits)
{
    // Twelve digits at most, so the number stays below 10^12 and the sum cannot overflow.
    if (digits.isEmpty() || digits.size() > maxHeaderLength - 1)
        return -1;
    qint64 number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

ReaderReplyParser::ReaderReplyParser(qint64 maxTextLength)
    : m_maxTextLength(maxTextLength)
{
}

ReaderReplyParser::State ReaderReplyParser::feed(QByteArrayView bytes)
{
    if (m_state != State::reading) {
        // Any bytes after the result frame turn a finished reply into a refused one.
        if (m_state == State::finished && !bytes.isEmpty())
            m_state = State::refused;
        return m_state;
    }
    m_buffer.append(bytes);
    while (m_state == State::reading && takeFrame()) { }
    m_buffer.remove(0, m_offset);
    m_offset = 0;
    return m_state;
}

DocumentText ReaderReplyParser::result() const
{
    if (m_state != State::finished)
        return {QString(), DocumentFault::damaged};
    if (m_fault != DocumentFault::none)
        return {QString(), m_fault};
    return {m_text, DocumentFault::none};
}

bool ReaderReplyParser::takeFrame()
{
    const QByteArrayView rest = QByteArrayView(m_buffer).sliced(m_offset);
    if (!m_greeted) {
        const QByteArrayView greeting(readerProtocol::greeting.data(), readerProtocol::greeting.size());
        // Only the bytes received so far are compared: "LVX" waits for more, while "LVY" refuses
        // at once.
        const qsizetype compared = std::min(rest.size(), greeting.size());
        if (rest.first(compared) != greeting.first(compared))
            return refuse();
        if (compared < greeting.size())
            return false;
        m_greeted = true;
        m_offset += compared;
        return true;
    }
    const qsizetype end = rest.indexOf('\n');
    // With no newline in the first 13 bytes, the parser waits while fewer bytes have come and
    // refuses once more have.
    if (end < 0 || end > maxHeaderLength)
        return rest.size() > maxHeaderLength ? refuse() : false;
    if (end == 0)
        return refuse();
    const qint64 number = frameNumber(rest.sliced(1, end - 1));
    if (number < 0)
        return refuse();
    switch (rest.front()) {
    case 'P':
        if (number > 1000)
            return refuse();
        m_progress = static_cast<int>(number);
        m_offset += end + 1;
        return true;
    case 'L':
        // Only a promise: the pieces are still held to the bound.
        m_text.reserve(std::min(number, m_maxTextLength));
        m_offset += end + 1;
        return true;
    case 'T':
        if (number > readerProtocol::maxPieceBytes)
            return refuse();
        // The whole piece must have arrived before any of it is decoded.
        if (rest.size() - end - 1 < number)
            return false;
        return takeText(end + 1, number);
    case 'R':
        // The result must be the last bytes buffered, and its number may not exceed the highest
        // DocumentFault value.
        if (number > static_cast<int>(DocumentFault::tooLarge) || rest.size() != end + 1)
            return refuse();
        m_fault = static_cast<DocumentFault>(number);
        m_offset += end + 1;
        m_state = State::finished;
        // Returning false ends the frame loop in feed.
        return false;
    default:
        return refuse();
    }
}

bool ReaderReplyParser::takeText(qsizetype start, qint64 size)
{
    const QByteArrayView bytes = QByteArrayView(m_buffer).sliced(m_offset + start, size);
    // Each piece is whole characters, so it decodes on its own.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString piece = decoder.decode(bytes);
    // An invalid byte sequence, or a piece that would push the text past the bound, refuses the
    // reply.
    if (decoder.hasError() || m_text.size() + piece.size() > m_maxTextLength)
        return refuse();
    m_text += piece;
    m_offset += start + size;
    return true;
}

bool ReaderReplyParser::refuse()
{
    m_state = State::refused;
    // A refused reply keeps no partial text.
    m_text.clear();
    return false;
}

} // namespace lunvexa
