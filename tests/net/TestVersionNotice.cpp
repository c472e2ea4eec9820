/*
 * Checks that checkLatestVersion downloads a notice and reports whether it names a version other
 * than V20220322. It reads the version from the first 最新版本【…】 entry and works on GBK bytes. The
 * rows show its limits. The notice is cut at a zero byte and capped at 64 KB. An error status, a
 * failed download or an endless body makes it report nothing new. The last test checks that the
 * request is a GET that asks caches not to answer.
 */
#include "LocalHttpServer.h"
#include "net/VersionNotice.h"

#include <QTest>

#include <string_view>

using namespace lunvexa;

using namespace std::string_view_literals;

namespace {

// Narrow literals are GBK bytes, as the published notice is.
QByteArray gbk(std::string_view text)
{
    // Built from size rather than a terminating zero, so literals with the sv suffix keep their
    // embedded zero bytes.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class TestVersionNotice final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void judgesNotice_data();
    void judgesNotice();
    void failedDownloadAsksForNothing();
    void endlessNoticeAsksForNothing();
    void asksPastCaches();

private:
    LocalHttpServer m_server;
};

void TestVersionNotice::initTestCase()
{
    QVERIFY(m_server.start());
}

void TestVersionNotice::init()
{
    // Keeps the request count in asksPastCaches limited to its own call.
    m_server.clearRequests();
}

void TestVersionNotice::judgesNotice_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("notice");
    QTest::addColumn<bool>("differs");

    // The marked version equals V20220322, so nothing differs.
    QTest::newRow("same version") << 200 << gbk("公告\r\n最新版本【V20220322】\r\n") << false;
    QTest::newRow("other version") << 200 << gbk("最新版本【V20220401】") << true;
    // The comparison is byte for byte, so a leading space counts as a different version.
    QTest::newRow("compared exactly") << 200 << gbk("最新版本【 V20220322】") << true;
    QTest::newRow("first of two entries, same") << 200 << gbk("最新版本【V20220322】最新版本【V20220401】") << false;
    QTest::newRow("first of two entries, other") << 200 << gbk("最新版本【V20220401】最新版本【V20220322】") << true;
    QTest::newRow("no markers") << 200 << gbk("版本 V20220401") << false;
    // The text is read only up to a zero byte. Markers after it are not seen, while a zero after
    // them changes nothing.
    QTest::newRow("zero byte before the markers") << 200 << gbk("公告\0最新版本【V20220401】"sv) << false;
    QTest::newRow("zero byte after the markers") << 200 << gbk("最新版本【V20220401】\0"sv) << true;
    QTest::newRow("empty notice") << 200 << QByteArray() << false;
    // An empty version is not reported as different.
    QTest::newRow("empty version") << 200 << gbk("最新版本【】") << false;
    // The same text in UTF-8 is not found, because the markers are matched as GBK bytes.
    QTest::newRow("UTF-8 notice") << 200 << QStringLiteral("最新版本【V20220401】").toUtf8() << false;
    // A non-200 status is ignored even when the body holds a newer version.
    QTest::newRow("error page") << 404 << gbk("最新版本【V20220401】") << false;
    const QByteArray newer = gbk("最新版本【V20220401】");
    // A body of exactly 64 KB is still read; one byte more and the whole notice is dropped.
    QTest::newRow("notice of 64 KB") << 200 << newer + QByteArray(64 * 1024 - newer.size(), ' ') << true;
    QTest::newRow("notice over 64 KB") << 200 << newer + QByteArray(64 * 1024 - newer.size() + 1, ' ') << false;
}

void TestVersionNotice::judgesNotice()
{
    QFETCH(int, status);
    QFETCH(QByteArray, notice);
    QFETCH(bool, differs);

    LocalHttpServer::Response response;
    response.status = status;
    response.body = notice;
    m_server.setRoute("/notice.txt", response);
    QCOMPARE(checkLatestVersion(m_server.url("/notice.txt")), differs);
}

void TestVersionNotice::failedDownloadAsksForNothing()
{
    QCOMPARE(checkLatestVersion(LocalHttpServer::unusedAddress("/notice.txt")), false);
}

void TestVersionNotice::endlessNoticeAsksForNothing()
{
    // A body that never ends is given up on rather than read forever.
    LocalHttpServer::Response endless;
    endless.body = gbk("最新版本【V20220401】");
    endless.endlessBody = true;
    m_server.setRoute("/notice.txt", endless);
    QCOMPARE(checkLatestVersion(m_server.url("/notice.txt")), false);
}

void TestVersionNotice::asksPastCaches()
{
    // Only the request sent matters here, so the result is not checked.
    checkLatestVersion(m_server.url("/notice.txt"));
    const QList<LocalHttpServer::Request> sent = m_server.requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method(), QByteArray("GET"));
    QCOMPARE(sent.first().header("Cache-Control"), QByteArray("no-cache"));
    QCOMPARE(sent.first().header("Pragma"), QByteArray("no-cache"));
}

QTEST_GUILESS_MAIN(TestVersionNotice)
#include "TestVersionNotice.moc"
