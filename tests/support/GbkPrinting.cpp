/*
 * Builds the failure text QtTest prints for byte strings, lists of them and question rows. Each
 * string is quoted and escaped byte by byte. A row becomes its four quoted fields in braces, and a
 * list puts one item per line inside brackets. Every result is a qstrdup copy that QtTest frees.
 */
#include "GbkPrinting.h"

#include <sstream>

namespace {

std::string escaped(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The quote and the backslash are escaped as well, so the quoting can't be misread: byte
        // 0xB0 prints as \xB0, and a quote prints as \x22.
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            static constexpr char digits[] = "0123456789ABCDEF";
            // The high nibble comes first, then the low one: 0x0A gives "\x0A".
            out += {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
        }
    }
    return out + '"';
}

std::string rowText(const lunvexa::QuestionRow& row)
{
    return '{' + escaped(row.number) + ", " + escaped(row.question) + ", " + escaped(row.options) + ", "
        + escaped(row.answer) + '}';
}

// An empty list prints as "[ ]".
template <typename Item, typename Print> char* listText(const std::vector<Item>& items, Print print)
{
    std::ostringstream out;
    out << '[';
    for (const Item& item : items)
        out << "\n  " << print(item);
    out << " ]";
    return qstrdup(out.str().c_str());
}

} // namespace

namespace lunvexa {
char* toString(const QuestionRow& row)
{
    return qstrdup(rowText(row).c_str());
}
} // namespace lunvexa

namespace QTest {
template <> char* toString(const std::string& text)
{
    return qstrdup(escaped(text).c_str());
}

template <> char* toString(const std::vector<std::string>& texts)
{
    return listText(texts, escaped);
}

template <> char* toString(const std::vector<lunvexa::QuestionRow>& rows)
{
    return listText(rows, rowText);
}
} // namespace QTest
