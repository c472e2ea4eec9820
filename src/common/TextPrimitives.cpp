/*
 * Scans GBK bytes character by character. charLength steps over a lead byte and its trail byte, so
 * matches are only tried at character starts and a marker found there cannot begin inside a
 * two-byte character. A lead byte that is the text's last byte stops every scan, and the bytes
 * from there on are kept as they are. Splitting, searching and replacing share these helpers.
 * findBytes is the fast byte search beneath case-sensitive findText, whose hits are then checked
 * against character starts.
 */
#include "TextPrimitives.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lunvexa {

namespace {

// A lead byte as the last byte is no character: it ends every scan.
bool isLoneLeadByte(std::string_view text, size_t i)
{
    return isLeadByte(text[i]) && i + 1 >= text.size();
}

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matchesAt(std::string_view text, size_t i, std::string_view search, Qt::CaseSensitivity caseSensitivity)
{
    // A search longer than the rest of the text cannot match here, so substr and compare stay
    // inside the text.
    if (i + search.size() > text.size())
        return false;
    // Most positions differ in their first byte; checking it first keeps splitting large texts fast.
    if (caseSensitivity == Qt::CaseSensitive)
        return text[i] == search[0] && text.compare(i, search.size(), search) == 0;
    return equalsIgnoringCase(text.substr(i, search.size()), search);
}

size_t clampedStartIndex(int start)
{
    // Turns the 1-based start into a byte index, with 0 and negative starts counting as 1: start 5
    // gives index 4, and start -3 gives index 0.
    return start < 1 ? 0 : static_cast<size_t>(start) - 1;
}

// Calls onPiece with each piece of splitText in order.
template <typename OnPiece> void forEachPiece(std::string_view text, std::string_view delimiter, OnPiece onPiece)
{
    // An empty text gives no pieces, while a nonempty text with an empty delimiter is one whole
    // piece.
    if (text.empty())
        return;
    if (delimiter.empty()) {
        onPiece(text);
        return;
    }
    size_t pieceStart = 0;
    size_t i = 0;
    // At a lone lead byte the loop stops, and that byte ends up in the last piece.
    while (i < text.size() && !isLoneLeadByte(text, i)) {
        if (matchesAt(text, i, delimiter, Qt::CaseSensitive)) {
            onPiece(text.substr(pieceStart, i - pieceStart));
            // The scan resumes after the delimiter, so overlapping occurrences split only once:
            // with delimiter "aa", "aaa" gives an empty piece and then "a".
            i += delimiter.size();
            pieceStart = i;
        } else {
            i += charLength(text, i);
        }
    }
    // A delimiter at the very end leaves pieceStart at text.size(), so no empty piece follows:
    // "a,b," gives "a" and "b".
    if (pieceStart < text.size())
        onPiece(text.substr(pieceStart));
}

template <typename Piece> std::vector<Piece> splitInto(std::string_view text, std::string_view delimiter)
{
    std::vector<Piece> pieces;
    // Piece is built from each view, so string_view pieces point into the caller's text and must
    // not outlive it.
    forEachPiece(text, delimiter, [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

} // namespace

std::string_view leadingChars(std::string_view text, size_t maxBytes)
{
    size_t end = 0;
    // Whole characters are added while they fit: with maxBytes 3 and two two-byte characters, end
    // stops at 2.
    while (end < text.size() && end + charLength(text, end) <= maxBytes)
        end += charLength(text, end);
    return text.substr(0, end);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal gives false for texts of different lengths.
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

namespace {

// The first occurrence at a character start, at or after the character start i. The bytes are
// found with memmem, and only an occurrence found that way is checked against the characters.
int findExact(std::string_view text, std::string_view search, size_t i)
{
    // boundary only walks forward to each hit and never back, so the text before the hits is
    // stepped through once in all.
    size_t boundary = i;
    while (i + search.size() <= text.size()) {
        const size_t at = findBytes(text, search, i);
        if (at == std::string_view::npos)
            return -1;
        while (boundary < at)
            boundary += charLength(text, boundary);
        // A hit that starts on a trail byte leaves boundary one byte past it and is rejected.
        if (boundary == at && !isLoneLeadByte(text, at))
            return static_cast<int>(at) + 1;
        // The next byte search starts one byte on, because a later hit may overlap the rejected
        // one.
        i = at + 1;
    }
    return -1;
}

} // namespace

int findText(std::string_view text, std::string_view search, int start, Qt::CaseSensitivity caseSensitivity)
{
    size_t i = clampedStartIndex(start);
    // An empty search gives position 1 whenever the start index lies inside the text, and -1
    // otherwise.
    if (search.empty())
        return i < text.size() ? 1 : -1;
    if (caseSensitivity == Qt::CaseSensitive)
        return findExact(text, search, i);
    // Case-insensitive search cannot use the byte search, so it tries each character start in
    // turn.
    while (i < text.size() && !isLoneLeadByte(text, i)) {
        if (matchesAt(text, i, search, Qt::CaseInsensitive))
            return static_cast<int>(i) + 1;
        i += charLength(text, i);
    }
    return -1;
}

size_t findBytes(std::string_view text, std::string_view bytes, size_t from)
{
    const size_t length = bytes.size();
    // The check is written as length > size - from so that from + length cannot overflow.
    if (from > text.size() || length > text.size() - from)
        return std::string_view::npos;
    if (length == 0)
        return from;
    size_t i = from;
#if defined(__SSE2__)
    // The block pass compares a first and a last byte and then the length-2 bytes between them, so
    // it needs at least two bytes. A single byte goes straight to memmem.
    if (length >= 2) {
        const __m128i first = _mm_set1_epi8(bytes.front());
        const __m128i last = _mm_set1_epi8(bytes.back());
        // Each block tests the 16 starts i to i+15. The loop runs only while the load at
        // i+length-1 ends inside the text: for text 40 and length 5 it runs blocks at 0 and 16
        // (16+4+16=36), but not at 32.
        for (; i + length - 1 + 16 <= text.size(); i += 16) {
            const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + length - 1));
            auto candidates = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, first), _mm_cmpeq_epi8(atLast, last))));
            // Clearing the lowest bit each round checks candidates left to right, so the first
            // full match returned is the earliest one.
            for (; candidates != 0; candidates &= candidates - 1) {
                const size_t at = i + static_cast<size_t>(std::countr_zero(candidates));
                if (std::memcmp(text.data() + at + 1, bytes.data() + 1, length - 2) == 0)
                    return at;
            }
        }
    }
#endif
    // memmem finishes from where the blocks stopped. It does the whole search when SSE2 is absent
    // or the search is one byte.
    const void* found = memmem(text.data() + i, text.size() - i, bytes.data(), length);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
}

std::string replaceText(std::string_view text, std::string_view search, std::string_view replacement, int start,
    int count, Qt::CaseSensitivity caseSensitivity)
{
    const size_t begin = clampedStartIndex(start);
    // In these cases the text comes back unchanged. A count of 0 replaces nothing, and a negative
    // count replaces every occurrence.
    if (text.empty() || search.empty() || begin >= text.size() || count == 0)
        return std::string(text);

    std::string result(text.substr(0, begin));
    result.reserve(text.size());
    int replaced = 0;
    size_t i = begin;
    while (i < text.size()) {
        // Stopping at the count or at a lone lead byte leaves the rest for the append after the
        // loop, which copies it as it is.
        if ((count >= 0 && replaced >= count) || isLoneLeadByte(text, i))
            break;
        if (matchesAt(text, i, search, caseSensitivity)) {
            result += replacement;
            // The matched bytes are skipped whole, so a replacement is never searched again:
            // replacing "a" with "aa" in "aa" gives "aaaa".
            i += search.size();
            ++replaced;
        } else {
            const size_t length = charLength(text, i);
            result += text.substr(i, length);
            i += length;
        }
    }
    result += text.substr(i);
    return result;
}

std::string textLeft(std::string_view text, int n)
{
    if (n <= 0)
        return {};
    // substr clamps n to the text's length. The cut counts bytes, so it may split a two-byte
    // character.
    return std::string(text.substr(0, static_cast<size_t>(n)));
}

std::string textRight(std::string_view text, int n)
{
    if (n <= 0)
        return {};
    const size_t count = std::min(text.size(), static_cast<size_t>(n));
    return std::string(text.substr(text.size() - count));
}

std::string textMid(std::string_view text, int start, int n)
{
    // A start past the end gives an empty text instead of an out-of-range substr, and substr
    // clamps n.
    if (start < 1 || static_cast<size_t>(start) > text.size() || n <= 0)
        return {};
    return std::string(text.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(n)));
}

std::string trimSpaces(std::string_view text)
{
    return std::string(trimSpacesView(text));
}

std::string_view trimSpacesView(std::string_view text)
{
    constexpr std::string_view fullWidthSpace = "\xA1\xA1";
    auto spaceLengthAt = [&](size_t i) -> size_t {
        if (text[i] == ' ')
            return 1;
        return matchesAt(text, i, fullWidthSpace, Qt::CaseSensitive) ? 2 : 0;
    };

    // Leading half-width and full-width spaces are skipped in any mix.
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t length = spaceLengthAt(begin);
        if (length == 0)
            break;
        begin += length;
    }
    // Walk forward by characters so that a trailing 0xA1 0xA1 is only taken when it is
    // a character of its own, not the tail of another one.
    size_t end = begin;
    // end moves only after a character that is not a space, so trailing spaces are dropped while
    // inner ones stay: "a  b  " keeps "a  b".
    for (size_t i = begin; i < text.size();) {
        const size_t space = spaceLengthAt(i);
        const size_t length = space ? space : charLength(text, i);
        i += length;
        if (!space)
            end = i;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string> splitText(std::string_view text, std::string_view delimiter)
{
    return splitInto<std::string>(text, delimiter);
}

std::vector<std::string_view> splitTextViews(std::string_view text, std::string_view delimiter)
{
    return splitInto<std::string_view>(text, delimiter);
}

size_t pieceCount(std::string_view text, std::string_view delimiter, std::span<std::string_view> first)
{
    size_t count = 0;
    forEachPiece(text, delimiter, [&](std::string_view piece) {
        // Counting goes on after `first` is full, so the result is the whole piece count even when
        // only a few pieces are kept.
        if (count < first.size())
            first[count] = piece;
        ++count;
    });
    return count;
}

std::string textBetween(std::string_view text, std::string_view leftMarker, std::string_view rightMarker, int start,
    Qt::CaseSensitivity caseSensitivity)
{
    // Each placeholder in a marker is swapped for a double quote before searching.
    const std::string left = replaceText(leftMarker, quotePlaceholder, "\"");
    const std::string right = replaceText(rightMarker, quotePlaceholder, "\"");
    const int p = findText(text, left, start, caseSensitivity);
    if (p == -1)
        return {};
    // The content starts right after the left marker: a marker at 3 of length 2 gives 5. The right
    // marker is searched from there, so it cannot overlap the left one.
    const int contentStart = p + static_cast<int>(left.size());
    const int e = findText(text, right, contentStart, caseSensitivity);
    if (e == -1)
        return {};
    // The bytes between the markers are taken, and markers that touch give an empty text.
    return textMid(text, contentStart, e - contentStart);
}

std::string replaceMany(std::string_view text, std::initializer_list<Replacement> pairs, int count, int start,
    Qt::CaseSensitivity caseSensitivity)
{
    // The assert holds callers to one to five pairs, but only in builds without NDEBUG.
    assert(pairs.size() >= 1 && pairs.size() <= 5);
    std::string result(text);
    for (const Replacement& pair : pairs) {
        // A start of 0 counts as 1. Each pair works on the previous output, so a later pair can
        // match text an earlier replacement wrote.
        if (!pair.find.empty())
            result = replaceText(result, pair.find, pair.replacement, start == 0 ? 1 : start, count, caseSensitivity);
    }
    return result;
}

std::string dropLastChars(std::string_view text, int n)
{
    // Keeps text.size() - n bytes: dropping 2 of 5 keeps 3, and dropping more than the length
    // gives an empty text.
    return textLeft(text, static_cast<int>(text.size()) - n);
}

std::string base64Encode(std::string_view bytes)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Every started group of three bytes becomes four characters: 4 bytes give (4+2)/3*4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t groupSize = std::min<size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (size_t k = 0; k < 3; ++k) {
            // The missing bytes of a short last group count as 0, so the 24-bit group is always
            // complete.
            const unsigned byte = k < groupSize ? static_cast<unsigned char>(bytes[i + k]) : 0;
            group = (group << 8) | byte;
        }
        for (size_t k = 0; k < 4; ++k)
            out += k <= groupSize ? alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

} // namespace lunvexa
