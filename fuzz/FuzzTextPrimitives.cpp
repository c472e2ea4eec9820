// The text primitives on arbitrary bytes: a found position is a character start and the first
// match, replaceText agrees with a replacement built from findText, the pieces of splitText
// joined with the delimiter give the text back, and the cutting and trimming rules hold.

#include "FuzzCheck.h"
#include "common/TextPrimitives.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace lunvexa;

namespace {

// The byte indexes where a character scan from the index `from` finds a character. A lone
// lead byte at the end is left out: it ends every scan.
std::vector<size_t> characterStarts(std::string_view text, size_t from)
{
    std::vector<size_t> starts;
    for (size_t i = from; i < text.size(); i += charLength(text, i)) {
        // A lead byte that is the text's last byte has no second byte to join, so that index is
        // never listed and no search can be found starting there.
        if (!(isLeadByte(text[i]) && i + 1 == text.size()))
            starts.push_back(i);
    }
    return starts;
}

bool matchesAt(std::string_view text, size_t i, std::string_view search, Qt::CaseSensitivity caseSensitivity)
{
    // substr stops at the text's end, so near the end `here` can be shorter than the search. For
    // example, text "abc" at index 2 with search "cd" gives "c", and the size check rejects it.
    const std::string_view here = text.substr(i, search.size());
    return here.size() == search.size()
        && (caseSensitivity == Qt::CaseInsensitive ? equalsIgnoringCase(here, search) : here == search);
}

size_t startIndex(int start)
{
    // Positions are 1-based, as findText takes them. Start 3 maps to byte index 2, and any start
    // below 1, such as 0 or -2, maps to index 0.
    return start < 1 ? 0 : static_cast<size_t>(start) - 1;
}

void checkFind(std::string_view text, std::string_view search, int start, Qt::CaseSensitivity caseSensitivity)
{
    const int found = findText(text, search, start, caseSensitivity);
    const size_t from = startIndex(start);
    if (search.empty()) {
        // An empty search is found at position 1 whenever the start lies inside the text. For
        // example, text "ab" with start 5 gives from 4, which is past the end, so the result is
        // -1.
        FUZZ_CHECK(found == (from < text.size() ? 1 : -1));
        return;
    }
    // Matches count only at character starts, so a search is never found starting at the second
    // byte of a two-byte character.
    const std::vector<size_t> starts = characterStarts(text, from);
    const auto firstMatch = std::find_if(
        starts.begin(), starts.end(), [&](size_t i) { return matchesAt(text, i, search, caseSensitivity); });
    FUZZ_CHECK(found == (firstMatch == starts.end() ? -1 : static_cast<int>(*firstMatch) + 1));
}

void checkReplace(std::string_view text, std::string_view search, std::string_view replacement, int start, int count,
    Qt::CaseSensitivity caseSensitivity)
{
    const std::string replaced = replaceText(text, search, replacement, start, count, caseSensitivity);
    const size_t from = startIndex(start);
    std::string expected(text);
    // The reference replace leaves the text as it is for an empty text, an empty search, a start
    // past the end or a count of 0. A negative count means no limit.
    if (!text.empty() && !search.empty() && from < text.size() && count != 0) {
        expected.assign(text.substr(0, from));
        size_t pos = from;
        for (int done = 0; count < 0 || done < count; ++done) {
            // Each search resumes after the previous match, so matches never overlap. For example,
            // text "aaa" with search "aa" finds a match at 1, moves pos to 2, finds nothing from
            // 3, and gives the replacement followed by "a".
            const int found = findText(text, search, static_cast<int>(pos) + 1, caseSensitivity);
            if (found == -1)
                break;
            expected.append(text.substr(pos, static_cast<size_t>(found) - 1 - pos)).append(replacement);
            pos = static_cast<size_t>(found) - 1 + search.size();
        }
        expected.append(text.substr(pos));
    }
    FUZZ_CHECK(replaced == expected);
    // The case-sensitive search makes every replaced piece equal to its replacement, so the text
    // comes back unchanged.
    FUZZ_CHECK(replaceText(text, search, search, start, count, Qt::CaseSensitive) == text);
}

void checkSplit(std::string_view text, std::string_view delimiter)
{
    const std::vector<std::string> pieces = splitText(text, delimiter);
    const std::vector<std::string_view> views = splitTextViews(text, delimiter);
    FUZZ_CHECK(std::equal(pieces.begin(), pieces.end(), views.begin(), views.end()));
    // An empty text yields no pieces, and any other text yields at least one.
    FUZZ_CHECK(text.empty() == pieces.empty());
    std::string joined;
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0)
            joined.append(delimiter);
        joined += pieces[k];
        if (!delimiter.empty())
            FUZZ_CHECK(findText(pieces[k], delimiter) == -1);
    }
    // Only a delimiter at the very end is not given back.
    FUZZ_CHECK(joined == text || joined + std::string(delimiter) == text);
}

void checkCuts(std::string_view text, int start, int n)
{
    // Cut lengths here count bytes, with n clamped to the range 0 to the text's size.
    const size_t count = n <= 0 ? 0 : std::min(text.size(), static_cast<size_t>(n));
    FUZZ_CHECK(textLeft(text, n) == text.substr(0, count));
    FUZZ_CHECK(textRight(text, n) == text.substr(text.size() - count));
    // For example, text "abcdef" with start 5 and n 7 is inside, count is 6, and the expected
    // result is "ef".
    const bool inside = start >= 1 && static_cast<size_t>(start) <= text.size() && n > 0;
    FUZZ_CHECK(textMid(text, start, n) == (inside ? text.substr(static_cast<size_t>(start) - 1, count) : ""));
    // When n exceeds the size, the left length is negative and the expected result is empty.
    FUZZ_CHECK(dropLastChars(text, n) == textLeft(text, static_cast<int>(text.size()) - n));
}

void checkTrim(std::string_view text)
{
    const std::string trimmed = trimSpaces(text);
    FUZZ_CHECK(trimSpaces(trimmed) == trimmed);
    // Trimming only removes bytes from the ends, so the trimmed text must occur within the
    // original.
    FUZZ_CHECK(text.find(trimmed) != std::string_view::npos);
    FUZZ_CHECK(trimmed.empty() || (trimmed.front() != ' ' && !trimmed.starts_with("\xA1\xA1")));
}

void checkBetween(std::string_view text, std::string_view left, std::string_view right)
{
    const std::string between = textBetween(text, left, right);
    // The placeholder in a marker stands for a double quote, so the markers are searched in their
    // replaced form.
    const std::string leftMarker = replaceText(left, quotePlaceholder, "\"");
    const std::string rightMarker = replaceText(right, quotePlaceholder, "\"");
    const int found = findText(text, leftMarker);
    if (found == -1) {
        FUZZ_CHECK(between.empty());
        return;
    }
    // An empty result still allows the right marker to be absent, so no position is checked.
    if (between.empty())
        return;
    // The content starts just after the first left marker, and the right marker must follow it
    // directly.
    const size_t content = static_cast<size_t>(found) - 1 + leftMarker.size();
    FUZZ_CHECK(text.substr(content, between.size()) == between);
    FUZZ_CHECK(matchesAt(text, content + between.size(), rightMarker, Qt::CaseSensitive));
}

std::string base64Decoded(std::string_view text)
{
    // This is a reference decoder. Each character adds 6 bits, and a byte is emitted once 8 bits
    // are held. For "TWFu", T and W give 19<<6|22 = 1238, and 1238>>4 gives 77.
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned group = 0;
    int bits = 0;
    for (const char c : text) {
        // Padding ends the data, and the leftover bits of the last group are dropped.
        if (c == '=')
            break;
        const size_t value = alphabet.find(c);
        FUZZ_CHECK(value != std::string_view::npos);
        // Only the lowest fourteen bits of the group are ever read, so its unsigned wrap does no
        // harm.
        group = (group << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return bytes;
}

void checkBase64(std::string_view bytes)
{
    const std::string encoded = base64Encode(bytes);
    // Padding rounds the length up to whole groups of four. For example, 4 bytes give (4+2)/3*4 =
    // 8 characters.
    FUZZ_CHECK(encoded.size() == (bytes.size() + 2) / 3 * 4);
    FUZZ_CHECK(base64Decoded(encoded) == bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // The same search text also serves as the split delimiter and as the left marker.
    const std::string search = input.ConsumeRandomLengthString(8);
    const std::string replacement = input.ConsumeRandomLengthString(8);
    const std::string right = input.ConsumeRandomLengthString(8);
    // The start range reaches below 1 and past short texts, covering both edges.
    const int start = input.ConsumeIntegralInRange(-2, 80);
    const int count = input.ConsumeIntegralInRange(-2, 6);
    const Qt::CaseSensitivity caseSensitivity = input.ConsumeBool() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const std::string text = input.ConsumeRemainingBytesAsString();

    checkFind(text, search, start, caseSensitivity);
    checkReplace(text, search, replacement, start, count, caseSensitivity);
    checkSplit(text, search);
    // Scaling count gives cut lengths from -14 to 42.
    checkCuts(text, start, count * 7);
    checkTrim(text);
    checkBetween(text, search, right);
    checkBase64(text);
    return 0;
}
