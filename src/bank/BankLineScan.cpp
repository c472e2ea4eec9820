#include "BankLineScan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lunvexa {

// Bit i stands for byte i of a block of 64.
struct BlockMasks
{
    std::uint64_t high = 0; // 0x80 and above
    std::uint64_t candidates = 0; // ",", LF, CR, 0x00 and 0x1A
    std::uint64_t nul = 0;
};

namespace {

constexpr size_t blockBytes = 64;

#if defined(__SSE2__)
BlockMasks masksOf(const char* bytes)
{
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i sub = _mm_set1_epi8('\x1A');
    const __m128i zero = _mm_setzero_si128();
    BlockMasks masks;
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const __m128i nul = _mm_cmpeq_epi8(v, zero);
        const __m128i separators
            = _mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        const __m128i candidates = _mm_or_si128(separators, _mm_or_si128(nul, _mm_cmpeq_epi8(v, sub)));
        const int shift = 16 * part;
        masks.high |= std::uint64_t {static_cast<unsigned>(_mm_movemask_epi8(v))} << shift;
        masks.candidates |= std::uint64_t {static_cast<unsigned>(_mm_movemask_epi8(candidates))} << shift;
        masks.nul |= std::uint64_t {static_cast<unsigned>(_mm_movemask_epi8(nul))} << shift;
    }
    return masks;
}
#else
BlockMasks masksOf(const char* bytes)
{
    BlockMasks masks;
    for (size_t i = 0; i < blockBytes; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const std::uint64_t bit = std::uint64_t {1} << i;
        if (byte >= 0x80)
            masks.high |= bit;
        if (byte == ',' || byte == '\n' || byte == '\r' || byte == 0x00 || byte == 0x1A)
            masks.candidates |= bit;
        if (byte == 0x00)
            masks.nul |= bit;
    }
    return masks;
}
#endif

// The second bytes of characters among the first `count` of 64 bytes: each byte of 0x80 and
// above that starts a character takes the byte after it, so in a run of such bytes every other
// one is a second byte, counting from the run's start. A subtraction finds the runs that start on
// an odd bit all at once (the method of simdjson's escape scanner, with backslashes become lead
// bytes). The carry is 1 when the first byte is the second byte of a character that began before
// it, and becomes that for the byte after the last.
std::uint64_t secondBytes(std::uint64_t high, size_t count, std::uint64_t& carry)
{
    constexpr std::uint64_t oddBits = 0xAAAAAAAAAAAAAAAAULL;
    const std::uint64_t leads = high & ~carry;
    const std::uint64_t codes = (((leads << 1) | oddBits) - leads) ^ oddBits;
    const std::uint64_t second = codes ^ (high | carry);
    carry = ((codes & high) >> (count - 1)) & 1;
    return second;
}

} // namespace

BankLineScan::BankLineScan(bool lfLineEnds)
    : m_lfLineEnds(lfLineEnds)
{
}

void BankLineScan::scan(const char* text, size_t available)
{
    while (!m_textEnd && m_scanned < available) {
        const size_t count = std::min(blockBytes, available - m_scanned);
        if (count == blockBytes) {
            scanBlock(text, count, masksOf(text + m_scanned));
        } else {
            // The last bytes so far: the masks must not reach past them.
            char block[blockBytes] = {};
            std::memcpy(block, text + m_scanned, count);
            const std::uint64_t valid = (std::uint64_t {1} << count) - 1;
            BlockMasks masks = masksOf(block);
            masks.high &= valid;
            masks.candidates &= valid;
            masks.nul &= valid;
            scanBlock(text, count, masks);
        }
        m_scanned += count;
    }
}

void BankLineScan::finish(const char* text, size_t size)
{
    scan(text, size);
    if (!m_textEnd)
        endText(size);
}

void BankLineScan::scanBlock(const char* text, size_t count, const BlockMasks& masks)
{
    const std::uint64_t second = secondBytes(masks.high, count, m_secondByteNext);
    // A separator or end byte at a character start, and a 0x00 after a lead byte, which ends the
    // text before that lead byte.
    for (std::uint64_t events = (masks.candidates & ~second) | (masks.nul & second); events != 0;
         events &= events - 1) {
        const int bit = std::countr_zero(events);
        const size_t at = m_scanned + static_cast<size_t>(bit);
        switch (text[at]) {
        case ',':
            if (m_commas < 3)
                m_fieldEnds[m_commas++] = at;
            break;
        case '\r':
            m_crAt = at;
            break;
        case '\n':
            if (m_lfLineEnds)
                endLine(at, at + 1);
            else if (m_crAt && *m_crAt + 1 == at)
                endLine(at - 1, at + 1);
            break;
        default: // 0x00 or 0x1A
            endText((second >> bit) & 1 ? at - 1 : at);
            return;
        }
    }
}

void BankLineScan::endLine(size_t end, size_t next)
{
    const size_t questionEnd = m_commas >= 1 ? m_fieldEnds[0] : end;
    const size_t optionsEnd = m_commas >= 2 ? m_fieldEnds[1] : end;
    const size_t answerEnd = m_commas >= 3 ? m_fieldEnds[2] : end;
    m_lines.emplace_back(m_lineStart, questionEnd, optionsEnd, answerEnd);
    m_lineStart = next;
    m_commas = 0;
}

void BankLineScan::endText(size_t end)
{
    m_textEnd = end;
    const bool endsOnItsOwnLine = m_lineStart == end;
    if (!endsOnItsOwnLine)
        endLine(end, end);
    m_lineOfTextEnd = m_lines.size() + (endsOnItsOwnLine ? 1 : 0);
}

} // namespace lunvexa
