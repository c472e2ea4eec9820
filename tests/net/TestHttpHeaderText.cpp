/*
 * Table tests for the text helpers applied to HTTP headers. mergeCookies combines sent and
 * received cookie strings, uniquePieces drops repeated pieces of a delimited string, and
 * normaliseHeaderNames capitalises header names. Each row name states the rule it pins down, and
 * results are compared as exact std::string values.
 */
#include "GbkPrinting.h"

#include "net/HttpHeaderText.h"

#include <QTest>

#include <string>

using namespace lunvexa;

using namespace std::string_literals;

class TestHttpHeaderText final : public QObject
{
    Q_OBJECT

private slots:
    void mergesCookieTexts_data();
    void mergesCookieTexts();
    void keepsFirstPieces();
    void normalisesHeaderNames_data();
    void normalisesHeaderNames();
};

void TestHttpHeaderText::mergesCookieTexts_data()
{
    QTest::addColumn<std::string>("sent");
    QTest::addColumn<std::string>("received");
    QTest::addColumn<std::string>("merged");

    // A received value replaces a sent one of the same name, and a received value of deleted
    // removes the name entirely.
    QTest::newRow("deleted dropped") << "a=1; c=3"s
                                     << "a=9; c=deleted"s
                                     << "a=9"s;
    // Received pieces come first in their own order, followed by the sent pieces whose names were
    // not received.
    QTest::newRow("received first") << "x=1; y=2"s
                                    << "y=5; z=6"s
                                    << "y=5; z=6; x=1"s;
    QTest::newRow("trailing semicolons and blanks") << "a=1;"s
                                                    << " b=2; "s
                                                    << "b=2; a=1"s;
    QTest::newRow("repeated piece kept once") << "a=1; a=1"s
                                              << ""s
                                              << "a=1"s;
    // Names are case sensitive, so A and a are kept as separate cookies.
    QTest::newRow("names compared with case") << "A=1"s
                                              << "a=2"s
                                              << "a=2; A=1"s;
    // A piece without = is kept as a name of its own.
    QTest::newRow("piece without a value") << "flag; a=1"s
                                           << "a=2"s
                                           << "a=2; flag"s;
    QTest::newRow("nothing") << ""s
                             << ""s
                             << ""s;
}

void TestHttpHeaderText::mergesCookieTexts()
{
    QFETCH(std::string, sent);
    QFETCH(std::string, received);
    QFETCH(std::string, merged);
    QCOMPARE(mergeCookies(sent, received), merged);
}

void TestHttpHeaderText::keepsFirstPieces()
{
    // The first occurrence keeps its place and later equal pieces are dropped; case counts, as a|A
    // shows.
    QCOMPARE(uniquePieces("a; b; a; c; b", "; "), "a; b; c"s);
    QCOMPARE(uniquePieces("a|A|a", "|"), "a|A"s);
}

void TestHttpHeaderText::normalisesHeaderNames_data()
{
    QTest::addColumn<std::string>("headers");
    QTest::addColumn<std::string>("normalised");

    // The name's first letter and each letter after a dash are upper-cased; everything after the
    // first colon is left alone.
    QTest::newRow("each piece capitalised") << "x-requested-with: a"s
                                            << "X-Requested-With: a"s;
    QTest::newRow("other letters keep their case") << "content-TYPE: x"s
                                                   << "Content-TYPE: x"s;
    QTest::newRow("one word") << "accept: text/html"s
                              << "Accept: text/html"s;
    QTest::newRow("value untouched") << "a: b-c: d"s
                                     << "A: b-c: d"s;
    QTest::newRow("name ending in a dash") << "x-: 1"s
                                           << "X-: 1"s;
    // Empty lines and lines without a colon are dropped, and the rest are joined with CRLF and no
    // trailing break.
    QTest::newRow("lines without colon dropped") << "\r\nnone\r\nhost: h\r\nx: 1"s
                                                 << "Host: h\r\nX: 1"s;
}

void TestHttpHeaderText::normalisesHeaderNames()
{
    QFETCH(std::string, headers);
    QFETCH(std::string, normalised);
    QCOMPARE(normaliseHeaderNames(headers), normalised);
}

QTEST_APPLESS_MAIN(TestHttpHeaderText)
#include "TestHttpHeaderText.moc"
