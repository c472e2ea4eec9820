/*
 * Rewrites text in one pass, one code point at a time: CJK radicals go through radicalIdeograph,
 * compatibility ideographs through Qt's Unicode decomposition, and everything else is copied as it
 * is. Two flags carried from character to character, lineStart and afterSpace, decide where
 * markerLength may look for a full-width marker. The marker's letters or digits are shifted to
 * ASCII before the main step handles the character that follows them.
 */
#include "CompatibilityCharacters.h"

#include "CjkRadicals.h"

namespace lunvexa {

namespace {

// From a full-width letter or digit to its ASCII form.
constexpr char16_t fullWidthOffset = u'Ａ' - u'A';

// Kangxi radicals and compatibility ideographs, which Unicode decomposes to unified ideographs.
bool isCompatibilityIdeograph(char32_t c)
{
    return (c >= 0x2F00 && c <= 0x2FDF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x2F800 && c <= 0x2FA1F);
}

bool isFullWidthDigit(QChar c)
{
    return c >= u'０' && c <= u'９';
}

bool isFullWidthLetter(QChar c)
{
    return (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ');
}

bool isMarkerEnd(QChar c)
{
    return QStringView(u"．.、:：)）").contains(c) || c.isSpace();
}

// The length of a full-width marker at from (before its punctuation), or 0.
qsizetype markerLength(const QString& text, qsizetype from, bool lineStart)
{
    qsizetype end = from;
    // Digits are tried only at a line start, and at most three of them; for example "１２．" at a
    // line start gives 2.
    if (lineStart) {
        while (end < text.size() && end - from < 3 && isFullWidthDigit(text[end]))
            ++end;
    }
    // A letter is tried only when no digit was taken, so "１Ａ．" gives 0: after the digit comes "Ａ",
    // which is no marker end.
    if (end == from && end < text.size() && isFullWidthLetter(text[end]))
        ++end;
    // A marker needs one more character after it, so a letter or digit at the very end of the text
    // gives 0.
    return end > from && end < text.size() && isMarkerEnd(text[end]) ? end - from : 0;
}

} // namespace

QString withCommonCharacters(const QString& text)
{
    QString common;
    common.reserve(text.size());
    bool lineStart = true;
    bool afterSpace = true;
    for (qsizetype i = 0; i < text.size();) {
        if (afterSpace) {
            const qsizetype marker = markerLength(text, i, lineStart);
            // The one offset serves digits as well, since full-width digits sit at the same
            // distance from ASCII as full-width letters: U+FF11 minus it is U+0031.
            for (qsizetype end = i + marker; i < end; ++i)
                common += QChar(text[i].unicode() - fullWidthOffset);
        }
        // markerLength only returns a length when a character follows the marker, so i is still
        // inside the text here; that character, often the marker's punctuation, is then handled
        // like any other.
        const QChar c = text[i];
        // A high surrogate without a low one after it is copied alone as a single unit.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
        const qsizetype width = pair ? 2 : 1;
        const char32_t ideograph = radicalIdeograph(code);
        // A radical takes radicalIdeograph's answer first; a decomposition is used only for the
        // compatibility ranges, so other decomposable characters such as full-width punctuation
        // stay as they are.
        if (ideograph != 0)
            common += QStringView(QChar::fromUcs4(ideograph));
        else if (isCompatibilityIdeograph(code) && QChar::decompositionTag(code) != QChar::NoDecomposition)
            common += QChar::decomposition(code);
        else
            common += QStringView(text).sliced(i, width);
        i += width;
        // After a newline, leading spaces keep lineStart set, so "  １．" on a new line still
        // counts; the start of the text counts as both a line start and as after a space.
        lineStart = c == u'\n' || (lineStart && c.isSpace());
        afterSpace = c.isSpace();
    }
    return common;
}

} // namespace lunvexa
