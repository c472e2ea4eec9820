/*
 * Checks networkTime against a local HTTP server whose response headers each row sets, and checks
 * that timeStampText renders the result as GBK text. The server is started once and shared by
 * every test, and its request log is cleared before each one. The rows show what the code does
 * with a Date header. The GMT time gains eight hours, and calendar carries are handled.
 * Out-of-range fields are clamped, and bad or missing input falls back to 1 January of year 100 at
 * 08:00. Trailing zero fields are left out of the stamp.
 */
#include "LocalHttpServer.h"
#include "common/GbkCodec.h"
#include "net/NetworkTime.h"

#include <QTest>

using namespace lunvexa;

// Header lines, one per entry, without CR LF.
using Lines = QList<QByteArray>;

namespace QTest {
// Lets QCOMPARE print a DateTime on failure; QTest frees the returned string with delete[], hence
// qstrdup.
template <> char* toString(const DateTime& time)
{
    return qstrdup(QString::asprintf(
        "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour, time.minute, time.second)
                       .toLatin1()
                       .constData());
}
} // namespace QTest

namespace {

DateTime dateTime(int year, int month, int day, int hour, int minute, int second)
{
    DateTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return time;
}

} // namespace

class TestNetworkTime final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void readsServerTime_data();
    void readsServerTime();
    void asksAgainOnEveryCall();
    void noAnswerGivesYearHundred();

private:
    // One server serves all rows; each test replaces the route it needs.
    LocalHttpServer m_server;
};

void TestNetworkTime::initTestCase()
{
    // If the server cannot listen, the whole test case stops here.
    QVERIFY(m_server.start());
}

void TestNetworkTime::init()
{
    // Clears the log so each test counts only the requests it made itself.
    m_server.clearRequests();
}

void TestNetworkTime::readsServerTime_data()
{
    QTest::addColumn<Lines>("headers");
    QTest::addColumn<DateTime>("time");
    QTest::addColumn<std::string>("stamp");

    // The fallback result: year 100, 1 January, 08:00. It is what eight hours added to year 100, 1
    // January 00:00 gives.
    const DateTime yearHundred = dateTime(100, 1, 1, 8, 0, 0);

    // 02:51:32 GMT plus eight hours gives 10:51:32 on the same day.
    QTest::newRow("seconds") << Lines {"Date: Wed, 23 Mar 2022 02:51:32 GMT"} << dateTime(2022, 3, 23, 10, 51, 32)
                             << std::string("2022年3月23日10时51分32秒");
    // A zero second is left out of the stamp, and a zero minute with it in the next row.
    QTest::newRow("minutes") << Lines {"Date: Wed, 23 Mar 2022 02:51:00 GMT"} << dateTime(2022, 3, 23, 10, 51, 0)
                             << std::string("2022年3月23日10时51分");
    QTest::newRow("hours") << Lines {"Date: Wed, 23 Mar 2022 02:00:00 GMT"} << dateTime(2022, 3, 23, 10, 0, 0)
                           << std::string("2022年3月23日10时");
    // 16:00 GMT plus eight hours carries into the next day at 00:00:00, so the stamp ends at the
    // day.
    QTest::newRow("midnight") << Lines {"Date: Wed, 23 Mar 2022 16:00:00 GMT"} << dateTime(2022, 3, 24, 0, 0, 0)
                              << std::string("2022年3月24日");
    // Only trailing zeros are dropped, so the zero hour and minute before a nonzero second stay.
    QTest::newRow("seconds after midnight") << Lines {"Date: Wed, 23 Mar 2022 16:00:05 GMT"}
                                            << dateTime(2022, 3, 24, 0, 0, 5) << std::string("2022年3月24日0时0分5秒");
    QTest::newRow("new-year carry") << Lines {"Date: Sat, 31 Dec 2022 20:30:00 GMT"} << dateTime(2023, 1, 1, 4, 30, 0)
                                    << std::string("2023年1月1日4时30分");
    // 2024 is a leap year, so 18:00 on 28 February carries into 29 February.
    QTest::newRow("leap day") << Lines {"Date: Wed, 28 Feb 2024 18:00:00 GMT"} << dateTime(2024, 2, 29, 2, 0, 0)
                              << std::string("2024年2月29日2时");
    QTest::newRow("no leap day in 2023") << Lines {"Date: Tue, 28 Feb 2023 18:00:00 GMT"}
                                         << dateTime(2023, 3, 1, 2, 0, 0) << std::string("2023年3月1日2时");
    // 2100 is divisible by 100 but not by 400, so there is no 29 February.
    QTest::newRow("no leap day in 2100") << Lines {"Date: Sun, 28 Feb 2100 18:00:00 GMT"}
                                         << dateTime(2100, 3, 1, 2, 0, 0) << std::string("2100年3月1日2时");
    // Each field is clamped: day 31 becomes 28 in February, and 25:70:99 becomes 23:59:59. Eight
    // more hours give 1 March at 07:59:59.
    QTest::newRow("fields forced into range")
        << Lines {"Date: Mon, 31 Feb 2022 25:70:99 GMT"} << dateTime(2022, 3, 1, 7, 59, 59)
        << std::string("2022年3月1日7时59分59秒");
    QTest::newRow("year below 100") << Lines {"Date: Mon, 01 Jan 0050 00:00:00 GMT"} << yearHundred
                                    << std::string("100年1月1日8时");
    // Only the first Date line counts; the later one is ignored.
    QTest::newRow("first of two Date lines")
        << Lines {"Server: test", "Date: Wed, 23 Mar 2022 02:51:32 GMT", "Date: Thu, 24 Mar 2022 02:51:32 GMT"}
        << dateTime(2022, 3, 23, 10, 51, 32) << std::string("2022年3月23日10时51分32秒");
    // The header name is matched with its case, so "date:" is not found and the fallback results.
    QTest::newRow("lower-case date header")
        << Lines {"date: Wed, 23 Mar 2022 02:51:32 GMT"} << yearHundred << std::string("100年1月1日8时");
    QTest::newRow("no Date header") << Lines {"Server: test"} << yearHundred << std::string("100年1月1日8时");
    QTest::newRow("unreadable date") << Lines {"Date: yesterday"} << yearHundred << std::string("100年1月1日8时");

    const DateTime latest = dateTime(9999, 12, 31, 23, 59, 59);
    const std::string latestStamp = "9999年12月31日23时59分59秒";
    // Adding eight hours would pass the end of year 9999, so the result is held at its last
    // second.
    QTest::newRow("last hours of year 9999 held")
        << Lines {"Date: Fri, 31 Dec 9999 16:00:00 GMT"} << latest << latestStamp;
    QTest::newRow("last second of year 9999 held")
        << Lines {"Date: Fri, 31 Dec 9999 23:59:59 GMT"} << latest << latestStamp;
    // 15:59:59 plus eight hours lands exactly on 23:59:59 without being held.
    QTest::newRow("15:59:59 reaches the last second")
        << Lines {"Date: Fri, 31 Dec 9999 15:59:59 GMT"} << latest << latestStamp;
    // Year 20000 is clamped to 9999, and then the eight hours are added.
    QTest::newRow("year above 9999") << Lines {"Date: Mon, 01 Jan 20000 00:00:00 GMT"} << dateTime(9999, 1, 1, 8, 0, 0)
                                     << std::string("9999年1月1日8时");
    // A number too large to read gives the fallback rather than a clamped day.
    QTest::newRow("absurdly large numbers") << Lines {"Date: Mon, 99999999999999999999 Jan 2022 00:00:00 GMT"}
                                            << yearHundred << std::string("100年1月1日8时");
    QTest::newRow("negative day") << Lines {"Date: Mon, -5 Jan 2022 00:00:00 GMT"} << yearHundred
                                  << std::string("100年1月1日8时");
    QTest::newRow("empty date") << Lines {"Date:"} << yearHundred << std::string("100年1月1日8时");
    QTest::newRow("bytes that are no date")
        << Lines {QByteArray("Date: \xFF\xFE\x01 ,, 12:\x80")} << yearHundred << std::string("100年1月1日8时");
    QTest::newRow("date cut short") << Lines {"Date: Wed, 23 Mar 2022 02:51"} << yearHundred
                                    << std::string("100年1月1日8时");
    // Any number of blanks between the colon and the date is skipped.
    QTest::newRow("long run of blanks before the date")
        << Lines {"Date:" + QByteArray(10000, ' ') + "Wed, 23 Mar 2022 02:51:32 GMT"}
        << dateTime(2022, 3, 23, 10, 51, 32) << std::string("2022年3月23日10时51分32秒");
}

void TestNetworkTime::readsServerTime()
{
    QFETCH(Lines, headers);
    QFETCH(DateTime, time);
    QFETCH(std::string, stamp);

    LocalHttpServer::Response response;
    response.headers = headers;
    m_server.setRoute("/", response);
    // Each call sends its own request to the route set just above.
    const DateTime received = networkTime(m_server.url("/"));
    QCOMPARE(received, time);
    // Both sides are decoded from GBK so that they compare as text.
    QCOMPARE(fromGbk(timeStampText(received)), fromGbk(stamp));
}

void TestNetworkTime::asksAgainOnEveryCall()
{
    LocalHttpServer::Response response;
    response.headers = {"Date: Wed, 23 Mar 2022 02:51:32 GMT"};
    m_server.setRoute("/", response);
    // The route changes between calls, and the second stamp follows it, so no earlier answer is
    // reused.
    QCOMPARE(fromGbk(timeStamp(m_server.url("/"))), QStringLiteral("2022年3月23日10时51分32秒"));
    response.headers = {"Date: Wed, 23 Mar 2022 02:51:33 GMT"};
    m_server.setRoute("/", response);
    QCOMPARE(fromGbk(timeStamp(m_server.url("/"))), QStringLiteral("2022年3月23日10时51分33秒"));

    const QList<LocalHttpServer::Request> sent = m_server.requests();
    QCOMPARE(sent.size(), 2);
    // Only headers are needed, so the request is a HEAD.
    QCOMPARE(sent.first().method(), QByteArray("HEAD"));
}

void TestNetworkTime::noAnswerGivesYearHundred()
{
    // With no answer at all, the stamp is the same as the one for an unreadable date.
    QCOMPARE(fromGbk(timeStamp(LocalHttpServer::unusedAddress())), QStringLiteral("100年1月1日8时"));
}

QTEST_GUILESS_MAIN(TestNetworkTime)
#include "TestNetworkTime.moc"
