/*
 * Checks the byte-level text helpers on double-byte text: searching, replacing, cutting, trimming,
 * splitting, cutting between markers, replacing many pairs, Base64, writing numbers and shortening
 * text for a control. findText, replaceText and textMid take positions that start at 1, and
 * findText returns -1 when nothing is found; findBytes counts from 0 and returns npos. Many rows
 * put a character whose second byte equals an ASCII delimiter next to that delimiter, so a match
 * inside a character would show up as a wrong result. Each _data slot lists rows, and the slot of
 * the same name fetches one row and compares a single call.
 */
#include "GbkPrinting.h"
#include "common/NumberText.h"
#include "common/ShownText.h"
#include "common/TextPrimitives.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace lunvexa;

// Double-byte characters whose second byte equals an ASCII delimiter: 0x95 0x7C holds "|",
// 0x81 0x2C holds ",", 0x81 0x41 holds "A".
static const std::string pipeInside = "\x95\x7C";
// Used where a replacement or a cut must leave a comma that is a trail byte alone.
static const std::string commaInside = "\x81\x2C";

class TestTextPrimitives final : public QObject
{
    Q_OBJECT

private slots:
    void findsText_data();
    void findsText();
    void findsBytes_data();
    void findsBytes();
    void replacesText_data();
    void replacesText();
    void cutsBytes();
    void trimsSpaces_data();
    void trimsSpaces();
    void splitsText_data();
    void splitsText();
    void cutsTextBetweenMarkers_data();
    void cutsTextBetweenMarkers();
    void replacesMany_data();
    void replacesMany();
    void replacesManyCountsEachPair();
    void replacesManySkipsAnEmptyFind();
    void dropsLastChars();
    void encodesBase64_data();
    void encodesBase64();
    void writesNumbers_data();
    void writesNumbers();
    void writesIntegers();
    void cutsWhatAControlShows_data();
    void cutsWhatAControlShows();
    void cutsWhatAControlShowsAtTheDefaultBound();
};

void TestTextPrimitives::findsText_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("search");
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::CaseSensitivity>("caseSensitivity");
    QTest::addColumn<int>("expected");

    // "bc" starts at byte 2 of "abcabc"; searching from 3 skips that one and finds the next at 5.
    QTest::newRow("first occurrence") << std::string("abcabc") << std::string("bc") << 1 << Qt::CaseSensitive << 2;
    QTest::newRow("from a start") << std::string("abcabc") << std::string("bc") << 3 << Qt::CaseSensitive << 5;
    // A start below 1 is taken as 1.
    QTest::newRow("start below 1") << std::string("abc") << std::string("a") << -4 << Qt::CaseSensitive << 1;
    QTest::newRow("not found") << std::string("abc") << std::string("x") << 1 << Qt::CaseSensitive << -1;
    QTest::newRow("case differs") << std::string("Date:") << std::string("date:") << 1 << Qt::CaseSensitive << -1;
    QTest::newRow("ignoring case") << std::string("Date:") << std::string("date:") << 1 << Qt::CaseInsensitive << 1;
    // An empty search gives 1 while the start is still on a byte (start 3 of "abc"), and -1 once
    // the start is past the last byte (start 4).
    QTest::newRow("empty search, byte left") << std::string("abc") << std::string() << 3 << Qt::CaseSensitive << 1;
    QTest::newRow("empty search, nothing left") << std::string("abc") << std::string() << 4 << Qt::CaseSensitive << -1;
    // The first "|" is the trail byte of pipeInside and is skipped; the standalone "|" at byte 3
    // is found.
    QTest::newRow("not in a trail byte") << pipeInside + "|" << std::string("|") << 1 << Qt::CaseSensitive << 3;
    QTest::newRow("only in a trail byte") << pipeInside << std::string("|") << 1 << Qt::CaseSensitive << -1;
    // The expected 5 holds when each of these characters is two bytes in the compiled string: the
    // two characters before the match take bytes 1 to 4.
    QTest::newRow("double-byte search") << std::string("问题答案") << std::string("答案") << 1 << Qt::CaseSensitive
                                        << 5;
    // A lead byte alone at the end of the text is not matched by a search for that byte.
    QTest::newRow("lead byte at the end")
        << std::string("a\x81") << std::string("\x81") << 1 << Qt::CaseSensitive << -1;
}

void TestTextPrimitives::findsText()
{
    QFETCH(std::string, text);
    QFETCH(std::string, search);
    QFETCH(int, start);
    QFETCH(Qt::CaseSensitivity, caseSensitivity);
    QFETCH(int, expected);
    QCOMPARE(findText(text, search, start, caseSensitivity), expected);
}

void TestTextPrimitives::findsBytes_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("index");

    // Long enough for the texts to be looked at many bytes at a time, with their ends after that.
    const std::string filler(40, 'x');
    // 40 filler bytes put the first "abc" at 40; from 41 it is skipped, and the next one follows
    // "ab" and the second filler: 40 + 5 + 40 = 85.
    QTest::newRow("first of several") << filler + "abcab" + filler + "abc" << std::string("abc") << 0 << 40;
    QTest::newRow("from after the first") << filler + "abcab" + filler + "abc" << std::string("abc") << 41 << 85;
    // First and last bytes agree but the middle does not, so the result must be -1.
    QTest::newRow("first and last byte match, the middle not")
        << filler + "axc" + filler << std::string("abc") << 0 << -1;
    // 80 filler bytes and then "xyz": the match ends on the last byte of the text.
    QTest::newRow("at the very end") << filler + filler + "xyz" << std::string("xyz") << 0 << 80;
    QTest::newRow("two bytes") << filler + "\xB4\xF0" + filler << std::string("\xB4\xF0") << 0 << 40;
    // Unlike findText, findBytes ignores character bounds, so a match starting at index 1 is
    // found.
    QTest::newRow("inside a character too: bytes only")
        << std::string("\xB0\xB4\xF0") << std::string("\xB4\xF0") << 0 << 1;
    // Starting at 3 still finds the comma at 40.
    QTest::newRow("one byte") << filler + "," << std::string(",") << 3 << 40;
    QTest::newRow("longer than the text") << std::string("ab") << std::string("abc") << 0 << -1;
    // A start past the end gives npos.
    QTest::newRow("from past the end") << std::string("abc") << std::string("c") << 4 << -1;
    // Empty bytes match at the given start, here 2.
    QTest::newRow("empty bytes") << std::string("abc") << std::string() << 2 << 2;
}

void TestTextPrimitives::findsBytes()
{
    QFETCH(std::string, text);
    QFETCH(std::string, bytes);
    QFETCH(int, from);
    QFETCH(int, index);
    const size_t found = findBytes(text, bytes, size_t(from));
    // npos becomes -1 so that the rows can hold an int.
    QCOMPARE(found == std::string_view::npos ? -1 : int(found), index);
}

void TestTextPrimitives::replacesText_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("search");
    QTest::addColumn<std::string>("replacement");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<Qt::CaseSensitivity>("caseSensitivity");
    QTest::addColumn<std::string>("expected");

    QTest::newRow("all") << std::string("a,b,c") << std::string(",") << std::string(";") << 1 << -1 << Qt::CaseSensitive
                         << std::string("a;b;c");
    // After the first "aa" becomes "a", the scan goes on past the inserted text, so "aa" is not
    // scanned again into "a".
    QTest::newRow("inserted text not scanned") << std::string("aaa") << std::string("aa") << std::string("a") << 1 << -1
                                               << Qt::CaseSensitive << std::string("aa");
    // count limits the replacements: 1 replaces only the first match, 0 replaces none, -1 replaces
    // all.
    QTest::newRow("count 1") << std::string("aaa") << std::string("a") << std::string("b") << 1 << 1
                             << Qt::CaseSensitive << std::string("baa");
    QTest::newRow("count 0") << std::string("aaa") << std::string("a") << std::string("b") << 1 << 0
                             << Qt::CaseSensitive << std::string("aaa");
    // From 2, the first "a" is left, giving "abb".
    QTest::newRow("from a start") << std::string("aaa") << std::string("a") << std::string("b") << 2 << -1
                                  << Qt::CaseSensitive << std::string("abb");
    // A start past the end changes nothing.
    QTest::newRow("start beyond the end") << std::string("aaa") << std::string("a") << std::string("b") << 4 << -1
                                          << Qt::CaseSensitive << std::string("aaa");
    // An empty search leaves the text as it is.
    QTest::newRow("empty search") << std::string("abc") << std::string() << std::string("x") << 1 << -1
                                  << Qt::CaseSensitive << std::string("abc");
    // Ignoring case, "Cookie:" matches "cookie:" and is removed by the empty replacement.
    QTest::newRow("ignoring case") << std::string("Cookie: a=1") << std::string("cookie:") << std::string() << 1 << -1
                                   << Qt::CaseInsensitive << std::string(" a=1");
    // The comma inside commaInside is a trail byte and stays; only the standalone comma is
    // replaced.
    QTest::newRow("trail byte kept") << commaInside + "," << std::string(",") << std::string("；") << 1 << -1
                                     << Qt::CaseSensitive << commaInside + "；";
    // The row passes only when quotePlaceholder is the "#引号" text, which is replaced here by a
    // double quote.
    QTest::newRow("quote placeholder") << std::string("k=#引号") << std::string(quotePlaceholder) << std::string("\"")
                                       << 1 << -1 << Qt::CaseSensitive << std::string("k=\"");
}

void TestTextPrimitives::replacesText()
{
    QFETCH(std::string, text);
    QFETCH(std::string, search);
    QFETCH(std::string, replacement);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(Qt::CaseSensitivity, caseSensitivity);
    QFETCH(std::string, expected);
    QCOMPARE(replaceText(text, search, replacement, start, count, caseSensitivity), expected);
}

void TestTextPrimitives::cutsBytes()
{
    // Counts are in bytes; a count past the length gives the whole text, and 0 or a negative count
    // gives nothing.
    QCOMPARE(textLeft("abc", 2), std::string("ab"));
    QCOMPARE(textLeft("abc", 9), std::string("abc"));
    QCOMPARE(textLeft("abc", 0), std::string());
    QCOMPARE(textRight("abc", 2), std::string("bc"));
    QCOMPARE(textRight("abc", 9), std::string("abc"));
    QCOMPARE(textRight("abc", -1), std::string());
    // textMid takes a start from 1 and a length: from 2 for 3 bytes of "abcdef" gives "bcd"; a
    // length past the end stops at the end; a start of 0 or past the end gives nothing.
    QCOMPARE(textMid("abcdef", 2, 3), std::string("bcd"));
    QCOMPARE(textMid("abcdef", 5, 9), std::string("ef"));
    QCOMPARE(textMid("abc", 0, 2), std::string());
    QCOMPARE(textMid("abc", 4, 1), std::string());
    // A start on the last byte still gives that byte, also the second byte of a character.
    QCOMPARE(textMid("abc", 3, 1), std::string("c"));
    QCOMPARE(textMid("abc", 3, 9), std::string("c"));
    // Start 3 of "a问" is the second byte of 问, so only that last byte comes back, although 2 were
    // asked for.
    QCOMPARE(textMid("a问", 3, 2), std::string("a问").substr(2));
    // A length of 0 gives an empty text.
    QCOMPARE(textMid("abc", 1, 0), std::string());
    // Cutting counts bytes and may split a double-byte character.
    QCOMPARE(textLeft("问题", 3), std::string("问题").substr(0, 3));
}

void TestTextPrimitives::trimsSpaces_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("expected");

    QTest::newRow("half-width") << std::string("  ab c  ") << std::string("ab c");
    // The double-byte full-width space is trimmed at both ends like a half-width space.
    QTest::newRow("full-width") << std::string("\xA1\xA1 ab\xA1\xA1") << std::string("ab");
    // Only spaces are trimmed: tabs, CR and LF stay.
    QTest::newRow("tab kept") << std::string("\tab ") << std::string("\tab");
    QTest::newRow("line breaks kept") << std::string(" ab\r\n") << std::string("ab\r\n");
    QTest::newRow("only spaces") << std::string(" \xA1\xA1 ") << std::string();
    // The last two bytes look like a full-width space, but the first of them is the trail byte of
    // the character that starts with \xB0, so nothing is trimmed.
    QTest::newRow("trail byte 0xA1 is no space") << std::string("\xB0\xA1\xA1") << std::string("\xB0\xA1\xA1");
}

void TestTextPrimitives::trimsSpaces()
{
    QFETCH(std::string, text);
    QFETCH(std::string, expected);
    QCOMPARE(trimSpaces(text), expected);
    // trimSpacesView must give the same result as trimSpaces on every row.
    QCOMPARE(std::string(trimSpacesView(text)), expected);
}

void TestTextPrimitives::splitsText_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("delimiter");
    QTest::addColumn<Texts>("expected");

    // An empty piece between two delimiters is kept; a trailing delimiter adds no empty piece,
    // while a leading one gives an empty first piece.
    QTest::newRow("empty piece between") << std::string("a||b") << std::string("|") << Texts {"a", "", "b"};
    QTest::newRow("trailing delimiter") << std::string("a|") << std::string("|") << Texts {"a"};
    QTest::newRow("leading delimiter") << std::string("|a") << std::string("|") << Texts {"", "a"};
    // A lone delimiter gives one empty piece, and an empty text gives no pieces.
    QTest::newRow("only a delimiter") << std::string("|") << std::string("|") << Texts {""};
    QTest::newRow("empty text") << std::string() << std::string("|") << Texts {};
    QTest::newRow("no delimiter") << std::string("abc") << std::string("|") << Texts {"abc"};
    // The "|" inside pipeInside does not split.
    QTest::newRow("not inside a character") << pipeInside + "|b" << std::string("|") << Texts {pipeInside, "b"};
    QTest::newRow("lines") << std::string("a\r\n\r\nb\r\n") << std::string("\r\n") << Texts {"a", "", "b"};
    // With a five-space delimiter, the ten spaces between B and C give one empty piece, and the
    // five spaces at the end give none.
    QTest::newRow("five spaces") << std::string("A     B          C     ") << std::string("     ")
                                 << Texts {"A", "B", "", "C"};
}

void TestTextPrimitives::splitsText()
{
    QFETCH(std::string, text);
    QFETCH(std::string, delimiter);
    QFETCH(Texts, expected);
    QCOMPARE(splitText(text, delimiter), expected);
    // splitTextViews must give the same pieces as views into text.
    const auto views = splitTextViews(text, delimiter);
    QCOMPARE(Texts(views.begin(), views.end()), expected);
    // Counted without collecting, the first two pieces kept.
    std::array<std::string_view, 2> first;
    // pieceCount returns the number of pieces and fills the array with the first pieces, up to its
    // size; when there are fewer pieces, only those are compared.
    QCOMPARE(pieceCount(text, delimiter, first), expected.size());
    const size_t kept = std::min(first.size(), expected.size());
    QCOMPARE(Texts(first.begin(), first.begin() + kept), Texts(expected.begin(), expected.begin() + kept));
}

void TestTextPrimitives::cutsTextBetweenMarkers_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("left");
    QTest::addColumn<std::string>("right");
    QTest::addColumn<Qt::CaseSensitivity>("caseSensitivity");
    QTest::addColumn<std::string>("expected");

    // textBetween cuts from after the left marker to the next right marker; with no right marker
    // after "b=", the result is empty.
    QTest::newRow("no right marker after")
        << std::string("a=1;b=2") << std::string("b=") << std::string(";") << Qt::CaseSensitive << std::string();
    QTest::newRow("first value") << std::string("a=1;b=2") << std::string("a=") << std::string(";") << Qt::CaseSensitive
                                 << std::string("1");
    // The right marker is searched for only after the left one, so the first "A" does not count as
    // both.
    QTest::newRow("right marker after the left")
        << std::string("xAyAz") << std::string("A") << std::string("A") << Qt::CaseSensitive << std::string("y");
    // A marker holding quotePlaceholder matches a real double quote in the text.
    QTest::newRow("quote placeholder") << std::string("k=\"v\"") << std::string("k=#引号") << std::string("#引号")
                                       << Qt::CaseSensitive << std::string("v");
    QTest::newRow("ignoring case") << std::string("DATE: x\r\n") << std::string("date:") << std::string("\r\n")
                                   << Qt::CaseInsensitive << std::string(" x");
    QTest::newRow("case-sensitive by default") << std::string("DATE: x\r\n") << std::string("date:")
                                               << std::string("\r\n") << Qt::CaseSensitive << std::string();
    // A left marker at the very end leaves nothing to cut.
    QTest::newRow("left marker at the end")
        << std::string("abc=") << std::string("=") << std::string(";") << Qt::CaseSensitive << std::string();
    // Adjacent markers give an empty text.
    QTest::newRow("markers adjacent") << std::string("【】") << std::string("【") << std::string("】")
                                      << Qt::CaseSensitive << std::string();
    QTest::newRow("marker in a trail byte")
        << pipeInside + "x|y|" << std::string("|") << std::string("|") << Qt::CaseSensitive << std::string("y");
    // Only the first pair of markers is cut, so the later version is not returned.
    QTest::newRow("version") << std::string("说明 最新版本【V20220401】 最新版本【V1】") << std::string("最新版本【")
                             << std::string("】") << Qt::CaseSensitive << std::string("V20220401");
}

void TestTextPrimitives::cutsTextBetweenMarkers()
{
    QFETCH(std::string, text);
    QFETCH(std::string, left);
    QFETCH(std::string, right);
    QFETCH(Qt::CaseSensitivity, caseSensitivity);
    QFETCH(std::string, expected);
    QCOMPARE(textBetween(text, left, right, 0, caseSensitivity), expected);
}

void TestTextPrimitives::replacesMany_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<std::string>("expected");

    // Every row applies the pairs "," -> "；", "a" -> "b", "b" -> "c".
    QTest::newRow("all commas") << std::string("x,y,,z") << -1 << std::string("x；y；；z");
    // Pairs run in order over the whole text: "a" -> "b" turns "ab" into "bb", then "b" -> "c"
    // gives "cc".
    QTest::newRow("later pairs see earlier results") << std::string("ab") << -1 << std::string("cc");
    // With count 1 each pair replaces once: "aabb" becomes "babb", then the first "b" becomes "c",
    // giving "cabb".
    QTest::newRow("count per pair") << std::string("aabb") << 1 << std::string("cabb");
    // Letters match in either case, so "AB" also ends as "cc".
    QTest::newRow("letters ignore case") << std::string("AB") << -1 << std::string("cc");
}

void TestTextPrimitives::replacesMany()
{
    QFETCH(std::string, text);
    QFETCH(int, count);
    QFETCH(std::string, expected);
    QCOMPARE(replaceMany(text, {{",", "；"}, {"a", "b"}, {"b", "c"}}, count), expected);
}

void TestTextPrimitives::replacesManyCountsEachPair()
{
    // Each pair has its own count of 1, so one "a" and one "b" are replaced.
    QCOMPARE(replaceMany("aabb", {{"a", "x"}, {"b", "y"}}, 1), std::string("xayb"));
}

void TestTextPrimitives::replacesManySkipsAnEmptyFind()
{
    QCOMPARE(replaceMany("ab", {{"", "x"}}), std::string("ab"));
}

void TestTextPrimitives::dropsLastChars()
{
    // Drops the last n characters; an n past the length gives an empty text, and 0 or a negative n
    // changes nothing.
    QCOMPARE(dropLastChars("A|B|", 1), std::string("A|B"));
    QCOMPARE(dropLastChars("ab", 5), std::string());
    QCOMPARE(dropLastChars("ab", 0), std::string("ab"));
    QCOMPARE(dropLastChars("ab", -2), std::string("ab"));
}

void TestTextPrimitives::encodesBase64_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<std::string>("expected");

    QTest::newRow("empty") << std::string() << std::string();
    // Padding follows standard Base64: one byte gives two "=", two bytes give one, three bytes
    // give none.
    QTest::newRow("one byte") << std::string("f") << std::string("Zg==");
    QTest::newRow("two bytes") << std::string("fo") << std::string("Zm8=");
    QTest::newRow("three bytes") << std::string("foo") << std::string("Zm9v");
    // The explicit length 3 keeps the leading zero byte in the string.
    QTest::newRow("zero and high bytes") << std::string("\0\xFF\x80", 3) << std::string("AP+A");
    QTest::newRow("credentials") << std::string("user:pass") << std::string("dXNlcjpwYXNz");
}

void TestTextPrimitives::encodesBase64()
{
    QFETCH(std::string, bytes);
    QFETCH(std::string, expected);
    QCOMPARE(base64Encode(bytes), expected);
}

void TestTextPrimitives::writesNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::string>("expected");

    // No trailing zeros are written, and whole values have no decimal point.
    QTest::newRow("whole") << 100.0 << std::string("100");
    QTest::newRow("one decimal") << 12.5 << std::string("12.5");
    QTest::newRow("two decimals") << 66.67 << std::string("66.67");
    // 2/3 is rounded to 13 digits after the point.
    QTest::newRow("thirteen digits") << 2.0 / 3.0 << std::string("0.6666666666667");
    QTest::newRow("zero") << 0.0 << std::string("0");
    QTest::newRow("negative") << -0.25 << std::string("-0.25");
    // Large and small values are written out in full, never with an exponent.
    QTest::newRow("large, no exponent") << 1e20 << std::string("100000000000000000000");
    QTest::newRow("small, no exponent") << 1.5e-7 << std::string("0.00000015");
}

void TestTextPrimitives::writesNumbers()
{
    QFETCH(double, value);
    QFETCH(std::string, expected);
    QCOMPARE(decimalText(value), expected);
}

void TestTextPrimitives::writesIntegers()
{
    QCOMPARE(integerText(-42), std::string("-42"));
    QCOMPARE(integerText(0), std::string("0"));
}

void TestTextPrimitives::cutsWhatAControlShows_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("shown");

    // With a bound of 6 bytes, a text of up to 6 bytes stays whole; a longer one is cut to what
    // fits and gets "…".
    QTest::newRow("short text whole") << std::string("问题a") << std::string("问题a");
    // Each of the two characters takes two bytes here, so "问题ab" is exactly 6 bytes.
    QTest::newRow("at the bound whole") << std::string("问题ab") << std::string("问题ab");
    QTest::newRow("one byte over") << std::string("问题abc") << std::string("问题ab…");
    // 答 would take bytes 6 and 7, so it is dropped whole and only 5 bytes remain before "…".
    QTest::newRow("character across the bound") << std::string("a问题答") << std::string("a问题…");
    // The lead byte at 6 goes with its trail comma at 7, so no lone lead byte is left before "…".
    QTest::newRow("ascii trail byte across the bound") << "abcde" + commaInside << std::string("abcde…");
}

// Cut to 6 bytes, so each row reaches the bound.
void TestTextPrimitives::cutsWhatAControlShows()
{
    QFETCH(std::string, text);
    QFETCH(std::string, shown);
    QCOMPARE(shownText(text, 6), shown);
}

void TestTextPrimitives::cutsWhatAControlShowsAtTheDefaultBound()
{
    // One byte over the default bound shownTextBytes cuts the text to shownTextBytes bytes and
    // adds "…".
    QCOMPARE(shownText(std::string(shownTextBytes + 1, 'q')), std::string(shownTextBytes, 'q') + "…");
}

QTEST_APPLESS_MAIN(TestTextPrimitives)
#include "TestTextPrimitives.moc"
