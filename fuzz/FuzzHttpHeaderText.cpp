// The header and cookie routines on arbitrary texts: names and values come trimmed and cut at
// the first separator, normalising header names changes only the case of letters and keeps
// exactly the lines with a colon, default headers are added once, and merged cookies hold
// each piece once, no deleted cookie and every cookie the response set.

#include "FuzzCheck.h"
#include "common/TextPrimitives.h"
#include "net/HttpHeaderText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace lunvexa;

namespace {

constexpr std::string_view lineBreak = "\r\n";
constexpr std::string_view cookieDelimiter = "; ";

bool isTrimmed(std::string_view text)
{
    return trimSpaces(text) == text;
}

bool contains(const std::vector<std::string>& pieces, std::string_view piece)
{
    return std::find(pieces.begin(), pieces.end(), piece) != pieces.end();
}

void checkLineParts(std::string_view line)
{
    const std::string name = headerName(line);
    const std::string value = headerValue(line);
    FUZZ_CHECK(isTrimmed(name) && isTrimmed(value));
    FUZZ_CHECK(findText(name, ":") == -1);
    if (findText(line, ":") == -1)
        FUZZ_CHECK(name.empty() && value.empty());
    const std::string cookie = cookieName(line);
    FUZZ_CHECK(isTrimmed(cookie) && findText(cookie, "=") == -1);
}

void checkNormalised(std::string_view headers)
{
    std::vector<std::string_view> kept;
    for (std::string_view line : splitTextViews(headers, lineBreak)) {
        if (findText(line, ":") != -1)
            kept.push_back(line);
    }
    const std::string normalised = normaliseHeaderNames(headers);
    const std::vector<std::string_view> lines = splitTextViews(normalised, lineBreak);
    FUZZ_CHECK(lines.size() == kept.size());
    for (size_t k = 0; k < std::min(lines.size(), kept.size()); ++k)
        FUZZ_CHECK(lines[k].size() == kept[k].size() && equalsIgnoringCase(lines[k], kept[k]));
    FUZZ_CHECK(normaliseHeaderNames(normalised) == normalised);
}

void checkDefaults(std::string_view headers, std::string_view address, bool isPost)
{
    const std::string withDefaults = withDefaultHeaders(headers, address, isPost);
    FUZZ_CHECK(withDefaults.starts_with(headers));
    for (std::string_view name : {"Accept:", "Referer:", "Accept-Language:", "User-Agent:"})
        FUZZ_CHECK(findText(withDefaults, name, 1, Qt::CaseInsensitive) != -1);
    if (isPost)
        FUZZ_CHECK(findText(withDefaults, "Content-Type:", 1, Qt::CaseInsensitive) != -1);
    FUZZ_CHECK(withDefaultHeaders(withDefaults, address, isPost) == withDefaults);
}

void checkResponseCookies(std::string_view headers)
{
    const std::string cookies = responseCookies(headers);
    for (const std::string& cookie : splitText(cookies, cookieDelimiter))
        FUZZ_CHECK(isTrimmed(cookie));
}

void checkMerge(std::string_view sent, std::string_view received)
{
    const std::string merged = mergeCookies(sent, received);
    const std::vector<std::string> pieces = splitText(merged, cookieDelimiter);
    for (size_t k = 0; k < pieces.size(); ++k) {
        FUZZ_CHECK(!textRight(pieces[k], 8).ends_with("=deleted"));
        FUZZ_CHECK(std::find(pieces.begin() + static_cast<long>(k) + 1, pieces.end(), pieces[k]) == pieces.end());
    }
    // Every cookie the response set and did not delete is kept, also when it was sent before;
    // one that ends in half a character takes the delimiter after it into its last character.
    for (const std::string& piece : splitText(trimSpaces(received), cookieDelimiter)) {
        if (!piece.empty() && !piece.ends_with("=deleted") && !piece.ends_with(";") && !endsInLoneLeadByte(piece))
            FUZZ_CHECK(contains(pieces, piece));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool isPost = input.ConsumeBool();
    const std::string address = input.ConsumeRandomLengthString(16);
    const std::string sent = input.ConsumeRandomLengthString(64);
    const std::string received = input.ConsumeRandomLengthString(64);
    const std::string headers = input.ConsumeRemainingBytesAsString();

    for (std::string_view line : splitTextViews(headers, lineBreak))
        checkLineParts(line);
    checkNormalised(headers);
    checkDefaults(headers, address, isPost);
    checkResponseCookies(headers);
    checkMerge(sent, received);
    return 0;
}
