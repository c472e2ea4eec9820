#include "PdfTextMapping.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace lunvexa {

namespace {

using CodePoints = QHash<char16_t, char16_t>;

constexpr std::pair<char16_t, char16_t> radicals {0x2E80, 0x2FDF};
constexpr auto ideographs = std::to_array<std::pair<char16_t, char16_t>>({{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}});

// Each code point of the ranges, and the font's glyph for it.
std::pair<QString, QList<quint32>> glyphsOf(const QRawFont& font, std::span<const std::pair<char16_t, char16_t>> ranges)
{
    QString text;
    for (const auto& [first, last] : ranges) {
        for (char32_t c = first; c <= last; ++c)
            text += QChar(static_cast<char16_t>(c));
    }
    QList<quint32> glyphs = font.glyphIndexesForString(text);
    return {text, glyphs};
}

// The radicals of the font that share their glyph with an ideograph, and that ideograph.
CodePoints ideographsOfRadicals(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const auto [ideographText, ideographGlyphs] = glyphsOf(raw, ideographs);
    QHash<quint32, char16_t> ideographOfGlyph;
    for (qsizetype i = 0; i < ideographGlyphs.size() && i < ideographText.size(); ++i) {
        if (ideographGlyphs[i] != 0 && !ideographOfGlyph.contains(ideographGlyphs[i]))
            ideographOfGlyph.insert(ideographGlyphs[i], ideographText[i].unicode());
    }
    CodePoints mapped;
    const auto [radicalText, radicalGlyphs] = glyphsOf(raw, std::span(&radicals, 1));
    for (qsizetype i = 0; i < radicalGlyphs.size() && i < radicalText.size(); ++i) {
        const auto ideograph = ideographOfGlyph.constFind(radicalGlyphs[i]);
        if (radicalGlyphs[i] != 0 && ideograph != ideographOfGlyph.cend())
            mapped.insert(radicalText[i].unicode(), *ideograph);
    }
    return mapped;
}

// A code point written as "<XXXX>" at the position: replaced in place when it is mapped.
void mendCode(char* code, const CodePoints& mapped)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(code + 1, code + 5, value, 16);
    if (error != std::errc() || end != code + 5)
        return;
    const auto ideograph = mapped.constFind(static_cast<char16_t>(value));
    if (ideograph == mapped.cend())
        return;
    static constexpr std::string_view hex = "0123456789ABCDEF";
    for (int digit = 0; digit < 4; ++digit)
        code[4 - digit] = hex[(*ideograph >> (4 * digit)) & 0xF];
}

// One line of a map: "<first> <last> [<code> ...]" gives a code point for each glyph of the
// range, "<glyph> <glyph> <code>" one for one glyph. A range of several glyphs with one code
// point counts up from it: no radical starts one in a program's text.
void mendLine(std::string_view line, char* start, const CodePoints& mapped)
{
    std::vector<size_t> codes;
    for (size_t open = line.find('<'); open != std::string_view::npos; open = line.find('<', open + 1)) {
        if (open + 5 < line.size() && line[open + 5] == '>')
            codes.push_back(open);
    }
    const size_t array = line.find('[');
    if (array != std::string_view::npos) {
        for (const size_t code : codes) {
            if (code > array)
                mendCode(start + code, mapped);
        }
    } else if (codes.size() == 3 && line.substr(codes[0], 6) == line.substr(codes[1], 6)) {
        mendCode(start + codes[2], mapped);
    }
}

} // namespace

bool mendTextMapping(const QString& pdfPath, const QFont& font)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    if (file.size() == 0)
        return true;
    uchar* bytes = file.map(0, file.size());
    if (bytes == nullptr)
        return false;
    const CodePoints mapped = ideographsOfRadicals(font);
    char* const data = reinterpret_cast<char*>(bytes);
    const std::string_view text(data, static_cast<size_t>(file.size()));
    static constexpr std::string_view mapStart = "begincmap";
    static constexpr std::string_view mapEnd = "endcmap";
    for (size_t start = text.find(mapStart); start != std::string_view::npos; start = text.find(mapStart, start)) {
        const size_t end = text.find(mapEnd, start);
        if (end == std::string_view::npos)
            break;
        for (size_t line = start; line < end;) {
            const size_t lineEnd = std::min(text.find('\n', line), end);
            mendLine(text.substr(line, lineEnd - line), data + line, mapped);
            line = lineEnd + 1;
        }
        start = end;
    }
    return file.unmap(bytes) && file.error() == QFileDevice::NoError;
}

} // namespace lunvexa
