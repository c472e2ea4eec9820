#include "FileBytes.h"
#include "LocalHttpServer.h"
#include "ProgramDriving.h"
#include "ThreadWarnings.h"
#include "app/Program.h"
#include "bank/Category.h"
#include "bank/QuestionTable.h"
#include "common/AppState.h"
#include "common/NumberText.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

using namespace lunvexa;

namespace {

// A million rows: a few seconds under the sanitizers too.
constexpr int rowCount = 1'000'000;
// One question in a thousand holds the text searched for.
constexpr int searchEvery = 1000;

std::string bankBytes()
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(rowCount) * 64);
    for (int row = 1; row <= rowCount; ++row) {
        bytes += "第" + integerText(row) + "题：下列哪项符合安全操作规程";
        if (row % searchEvery == 0)
            bytes += "（查找）";
        bytes += ",甲     乙     丙,乙\r\n";
    }
    return bytes;
}

// Two blocks: the bank's first question, and one it does not hold.
const QString practicePage
    = QStringLiteral("测试练习\r\n 第1题 1分\r\n第1题：下列哪项符合安全操作规程\r\n甲     乙     "
                     "丙\r\n答案: 乙\r\n 第2题 1分\r\n新题\r\n对     错\r\n答案: 对\r\nversion\r\n");
const std::string capturedLine = "新题,对     错,对\r\n";

} // namespace

// The real window, offscreen, with a bank of a million rows: imported at the start and again,
// shown, scrolled to its end, searched, captured into and saved. A timer that should fire every
// millisecond measures how long the window's thread was ever busy at a time; the longest gap is
// reported, not asserted.
class TestLargeBankWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void staysResponsiveWithAMillionRows();

private:
    QAbstractButton* button(const char16_t* name) const;
    QString status() const;

    LocalHttpServer m_server;
    QTemporaryDir m_dir;
    std::string m_bytes;
    AppState m_state;
    std::unique_ptr<Program> m_program;
};

void TestLargeBankWindow::initTestCase()
{
    ThreadWarnings::install();
    QVERIFY(m_server.start());
    ProgramDriving::serveTime(m_server);
    m_bytes = bankBytes();
    QVERIFY(writeFileBytes(bankFilePath(m_dir.path(), categories.front().caption), m_bytes));
}

void TestLargeBankWindow::cleanup()
{
    if (m_program)
        ProgramDriving::shutDownBusy(*m_program);
    m_program.reset();
    QCOMPARE(ThreadWarnings::take(), QStringList());
}

QAbstractButton* TestLargeBankWindow::button(const char16_t* name) const
{
    return m_program->window().findChild<QAbstractButton*>(QString::fromUtf16(name));
}

QString TestLargeBankWindow::status() const
{
    return m_program->window().controls().top.status->text();
}

void TestLargeBankWindow::staysResponsiveWithAMillionRows()
{
    m_program = std::make_unique<Program>(m_state, m_dir.path(),
        Endpoints {m_server.url("/"), LocalHttpServer::unusedAddress(), LocalHttpServer::unusedAddress()});
    MainWindow& window = m_program->window();
    const MainWindow::Controls& controls = window.controls();
    QuestionTable* bank = window.bankTable();
    const auto idleWith = [&](const QString& text) { return m_program->isIdle() && status().endsWith(text); };
    const QString imported = QStringLiteral(" 导入成功,合计%1题目").arg(rowCount);

    // Each step waits for the one before to end, then does its part on the window's thread.
    struct Step
    {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::deque<Step> steps = {
        {[] { return true; },
            [&] {
                m_program->onWindowCreated();
                window.show();
                controls.tabs->setCurrentWidget(controls.bank.page);
            }},
        {[&] { return idleWith(imported); }, [&] { button(u"按钮4")->click(); }},
        {[&] { return idleWith(imported) && bank->rowCount() == rowCount; },
            [&] { controls.bank.list->scrollToBottom(); }},
        {[] { return true; },
            [&] {
                controls.search.searchBox->setPlainText(QStringLiteral("（查找）"));
                button(u"按钮1查询")->click();
            }},
        {[&] { return idleWith(QStringLiteral(" 查询完成...题目数量%1个").arg(rowCount / searchEvery)); },
            [&] {
                controls.tabs->setCurrentWidget(controls.search.page);
                controls.search.results->scrollToBottom();
                QGuiApplication::clipboard()->setText(practicePage);
                button(u"按钮2")->click();
            }},
        {[&] { return idleWith(QStringLiteral(" 录入完成...重复题目1个")); }, [&] { button(u"按钮3")->click(); }},
        {[&] { return idleWith(QStringLiteral(" 导出完成...共%1个").arg(rowCount + 1)); }, [] {}},
    };

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    connect(&heartbeat, &QTimer::timeout, this, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    // The event loop runs as in the program: QTest's waits would add sleeps of their own.
    QEventLoop loop;
    QTimer stepper;
    connect(&stepper, &QTimer::timeout, this, [&] {
        if (steps.empty()) {
            loop.quit();
        } else if (steps.front().ready()) {
            steps.front().act();
            steps.pop_front();
        }
    });
    QTimer::singleShot(300'000, &loop, &QEventLoop::quit);
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    heartbeat.start(1);
    stepper.start(10);
    loop.exec();
    heartbeat.stop();

    QVERIFY2(steps.empty(), qPrintable(QStringLiteral("%1 steps left, status: %2").arg(steps.size()).arg(status())));
    QCOMPARE(bank->rowCount(), rowCount + 1);
    QCOMPARE(window.searchTable()->rowCount(), rowCount / searchEvery);
    const std::string saved = fileBytes(bankFilePath(m_dir.path(), categories.front().caption));
    QVERIFY(saved == m_bytes + capturedLine); // not QCOMPARE: a failure would print the whole bank
    qInfo("%d rows imported twice, shown, scrolled, searched, captured into and saved in %lld ms; the window's "
          "thread was busy for at most %lld ms at a time",
        rowCount, total.elapsed(), longestGap);
}

QTEST_MAIN(TestLargeBankWindow)
#include "TestLargeBankWindow.moc"
