// RegexObject on arbitrary patterns and subjects: a run either fails with no match (or is cut
// off, keeping the matches found before the cut) or gives matches that lie in the subject in
// order without overlapping, at most one without global, with out-of-range indexes giving the
// empty text. An escaped literal finds exactly the occurrences findText finds, character by
// character, so the engine works on whole characters.

#include "FuzzCheck.h"
#include "capture/RegexObject.h"
#include "common/GbkCodec.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <string_view>

using namespace lunvexa;

namespace {

// The text as the codec gives it back: bytes that are no GBK character become "?".
std::string asGbkText(std::string_view bytes)
{
    return toGbk(fromGbk(bytes));
}

// True when the codec and the text rules cut the text into the same characters: it is GBK
// text, and has no 0x80, which the codec reads as a character of its own (the euro sign) and
// the text rules as the first byte of two.
bool readAlike(const std::string& text)
{
    return asGbkText(text) == text && text.find('\x80') == std::string::npos;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return !isLeadByte(c); });
}

// The pattern that matches the text itself: ECMAScript's syntax characters escaped, judged on
// the decoded characters as the engine sees them.
std::string escapedLiteral(std::string_view text)
{
    static const QString syntax = QStringLiteral("^$\\.*+?()[]{}|/");
    QString pattern;
    for (const QChar c : fromGbk(text)) {
        if (syntax.contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return toGbk(pattern);
}

int occurrences(std::string_view subject, std::string_view literal, Qt::CaseSensitivity caseSensitivity)
{
    int count = 0;
    for (int at = findText(subject, literal, 1, caseSensitivity); at != -1;
         at = findText(subject, literal, at + static_cast<int>(literal.size()), caseSensitivity))
        ++count;
    return count;
}

void checkRun(std::string_view pattern, const std::string& subject, const RegexOptions& options)
{
    RegexObject regex;
    const bool ran = regex.execute(pattern, subject, options);
    const int count = regex.matchCount();
    // A run cut off by its time budget keeps the matches found before the cut.
    FUZZ_CHECK(count >= 0 && (ran || count == 0 || regex.wasCutOff()));
    FUZZ_CHECK(!(ran && regex.wasCutOff()));
    FUZZ_CHECK(options.global || count <= 1);
    FUZZ_CHECK(regex.matchText(0).empty() && regex.matchText(count + 1).empty());
    FUZZ_CHECK(regex.groupText(1, regex.groupCount() + 1).empty() && regex.groupText(count + 1, 1).empty());
    if (count == 0)
        FUZZ_CHECK(regex.groupCount() == 0);
    if (!readAlike(subject))
        return;
    // Each match lies in the subject after the one before; a group (also one in a lookahead
    // or lookbehind) lies somewhere in the subject.
    int from = 1;
    for (int match = 1; match <= count; ++match) {
        const std::string text = regex.matchText(match);
        if (!text.empty()) {
            const int at = findText(subject, text, from);
            FUZZ_CHECK(at != -1);
            from = at + static_cast<int>(text.size());
        }
        for (int group = 1; group <= regex.groupCount(); ++group) {
            const std::string captured = regex.groupText(match, group);
            FUZZ_CHECK(captured.empty() || subject.find(captured) != std::string::npos);
        }
    }
}

void checkLiteral(const std::string& literal, const std::string& subject, Qt::CaseSensitivity caseSensitivity)
{
    if (literal.empty() || !readAlike(literal) || !readAlike(subject))
        return;
    if (caseSensitivity == Qt::CaseInsensitive && !(isAscii(literal) && isAscii(subject)))
        return;
    RegexObject regex;
    FUZZ_CHECK(regex.execute(escapedLiteral(literal), subject, {.caseSensitivity = caseSensitivity}));
    FUZZ_CHECK(regex.matchCount() == occurrences(subject, literal, caseSensitivity));
    for (int match = 1; match <= regex.matchCount(); ++match)
        FUZZ_CHECK(caseSensitivity == Qt::CaseSensitive ? regex.matchText(match) == literal
                                                        : equalsIgnoringCase(regex.matchText(match), literal));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const RegexOptions options {
        .caseSensitivity = input.ConsumeBool() ? Qt::CaseSensitive : Qt::CaseInsensitive,
        .multiline = input.ConsumeBool(),
        .global = input.ConsumeBool(),
        .expandQuotePlaceholder = input.ConsumeBool(),
    };
    const std::string pattern = input.ConsumeRandomLengthString(48);
    const std::string subject = input.ConsumeRemainingBytesAsString();

    checkRun(pattern, subject, options);
    const std::string text = asGbkText(subject);
    FUZZ_CHECK(asGbkText(text) == text);
    checkLiteral(asGbkText(pattern), text, options.caseSensitivity);
    return 0;
}
