/*
 * Tests StatusLine against a LocalHttpServer whose route answers with a Date header and can hold
 * its answers until the test releases them. Each test sets the route, posts progress and stamped
 * texts, then checks the label's text and the order of the shown signals that a spy captured.
 * Stamped messages ask the server for a time and keep their order, while progress texts made in
 * between can be shown at once. init builds a fresh label, status line and spy for each test, and
 * cleanup releases the server and waits for idleness before destroying them.
 */
#include "LocalHttpServer.h"
#include "ThreadWarnings.h"
#include "app/StatusLine.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using namespace lunvexa;

namespace {

// A held response stays with the server until releaseHeld, which keeps the stamped message
// waiting.
LocalHttpServer::Response dated(const QByteArray& date, bool held)
{
    LocalHttpServer::Response response;
    response.headers = {"Date: " + date};
    response.held = held;
    return response;
}

} // namespace

// The status line against a time server on 127.0.0.1 that answers only when the test lets it.
class TestStatusLine final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsProgressWhileAStampIsFetched();
    void showsStampedMessagesInTheOrderMade();
    void showsTextsReadyTogetherInTheOrderMade();

private:
    // The first argument of each shown signal, in the order emitted.
    QStringList shownTexts() const;
    // Waits without handling this thread's events, so nothing reaches the label meanwhile.
    bool waitForRequests(qsizetype count) const;

    LocalHttpServer m_server;
    std::unique_ptr<QLabel> m_label;
    std::unique_ptr<StatusLine> m_status;
    std::unique_ptr<QSignalSpy> m_shown;
};

void TestStatusLine::initTestCase()
{
    ThreadWarnings::install();
    // Started once for every test; init only clears the requests recorded.
    QVERIFY(m_server.start());
}

void TestStatusLine::init()
{
    m_server.clearRequests();
    m_label = std::make_unique<QLabel>();
    m_status = std::make_unique<StatusLine>(m_label.get(), m_server.url("/"));
    // Made after the status line, so it records only this test's texts.
    m_shown = std::make_unique<QSignalSpy>(m_status.get(), &StatusLine::shown);
}

void TestStatusLine::cleanup()
{
    // Without this release, a held stamp would keep the status line busy and waitUntilIdle would
    // fail after ten seconds.
    m_server.releaseHeld();
    QVERIFY(m_status->waitUntilIdle(10000));
    // The spy watches the status line and the status line shows on the label, so they are
    // destroyed in that order.
    m_shown.reset();
    m_status.reset();
    m_label.reset();
    QCOMPARE(ThreadWarnings::take(), QStringList());
}

QStringList TestStatusLine::shownTexts() const
{
    QStringList texts;
    for (const QList<QVariant>& arguments : *m_shown)
        texts << arguments.first().toString();
    return texts;
}

bool TestStatusLine::waitForRequests(qsizetype count) const
{
    QDeadlineTimer deadline(10000);
    // Polls with sleeps for up to ten seconds instead of running the event loop.
    while (m_server.requests().size() < count && !deadline.hasExpired())
        QThread::msleep(1);
    // Fails on more requests than expected, not only on fewer.
    return m_server.requests().size() == count;
}

void TestStatusLine::showsProgressWhileAStampIsFetched()
{
    m_server.setRoute("/", dated("Wed, 23 Mar 2022 02:51:32 GMT", true));
    for (int count = 1; count <= 50; ++count)
        m_status->showProgress("导入中...合计" + std::to_string(count));
    m_status->showStamped(" 导入成功,合计50题目");
    for (int count = 1; count <= 50; ++count)
        m_status->showProgress("查询中..." + std::to_string(count));

    // The newest text is shown while the stamp is still on its way.
    QTRY_COMPARE(m_label->text(), QStringLiteral("查询中...50"));
    QTRY_COMPARE(m_server.requests().size(), 1);
    m_server.releaseHeld();
    // The Date 02:51:32 GMT shows as 10时51分32秒.
    QTRY_COMPARE(m_label->text(), QStringLiteral("2022年3月23日10时51分32秒 导入成功,合计50题目"));
    // The last count before the final message is shown exactly, before it.
    QCOMPARE(shownTexts(),
        QStringList({QStringLiteral("导入中...合计50"), QStringLiteral("查询中...50"),
            QStringLiteral("2022年3月23日10时51分32秒 导入成功,合计50题目")}));
}

void TestStatusLine::showsStampedMessagesInTheOrderMade()
{
    m_server.setRoute("/", dated("Wed, 23 Mar 2022 02:51:32 GMT", true));
    m_status->showStamped(" 导入成功,合计3题目");
    QTRY_COMPARE(m_server.requests().size(), 1);
    // The later message's stamp comes at once; it still waits for the earlier message.
    m_server.setRoute("/", dated("Wed, 23 Mar 2022 02:51:40 GMT", false));
    m_status->showStamped(" 导出完成...共3个");
    QTRY_COMPARE(m_server.requests().size(), 2);
    // Shown while both stamps are pending, so it comes first in the shown list.
    m_status->showProgress("已复制: 甲");
    QTRY_COMPARE(m_label->text(), QStringLiteral("已复制: 甲"));

    m_server.releaseHeld();
    QTRY_COMPARE(m_label->text(), QStringLiteral("2022年3月23日10时51分40秒 导出完成...共3个"));
    QCOMPARE(shownTexts(),
        QStringList({QStringLiteral("已复制: 甲"), QStringLiteral("2022年3月23日10时51分32秒 导入成功,合计3题目"),
            QStringLiteral("2022年3月23日10时51分40秒 导出完成...共3个")}));
}

// Stamped and plain texts that are all there when the label's thread next shows texts.
void TestStatusLine::showsTextsReadyTogetherInTheOrderMade()
{
    m_server.setRoute("/", dated("Wed, 23 Mar 2022 02:51:32 GMT", true));
    m_status->showStamped(" 导入成功,合计3题目");
    m_status->showProgress("已复制: 甲");
    m_status->showStamped(" 导出完成...共3个");
    m_status->showProgress("已复制: 乙");
    // The four texts stay queued for the label's thread.
    QVERIFY(waitForRequests(2));
    m_server.releaseHeld();
    QVERIFY(m_status->waitUntilIdle(10000));
    // Even idle, the status line has shown nothing until this thread runs its events.
    QCOMPARE(shownTexts(), QStringList());

    // QTRY runs the events: all four texts come in the order made, both stamped at the same held
    // time.
    QTRY_COMPARE(m_label->text(), QStringLiteral("已复制: 乙"));
    QCOMPARE(shownTexts(),
        QStringList({QStringLiteral("2022年3月23日10时51分32秒 导入成功,合计3题目"), QStringLiteral("已复制: 甲"),
            QStringLiteral("2022年3月23日10时51分32秒 导出完成...共3个"), QStringLiteral("已复制: 乙")}));
}

QTEST_MAIN(TestStatusLine)
#include "TestStatusLine.moc"
