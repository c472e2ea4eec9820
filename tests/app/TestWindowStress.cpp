#include "FileBytes.h"
#include "LocalHttpServer.h"
#include "ProgramDriving.h"
#include "ThreadWarnings.h"
#include "app/Program.h"
#include "bank/BankFileText.h"
#include "bank/Category.h"
#include "bank/QuestionTable.h"
#include "common/AppState.h"
#include "common/GbkCodec.h"
#include "common/NumberText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace lunvexa;

namespace {

// The same sequence on every run, so a failure can be replayed.
constexpr quint32 seed = 20261212;
constexpr int clickCount = 3000;
constexpr int rowsPerBank = 40;
constexpr int capturedCount = 3;

// The rows of one category's bank: each question names its category and its row.
std::vector<QuestionRow> bankRows(const Category& category)
{
    std::vector<QuestionRow> rows;
    for (int i = 1; i <= rowsPerBank; ++i) {
        const std::string n = integerText(i);
        rows.push_back({n, std::string(category.caption) + "第" + n + "题", "甲" + n + "     乙     丙", "乙"});
    }
    return rows;
}

// The questions of the practice page on the clipboard, numbered from the first number on.
std::vector<QuestionRow> capturedRows(size_t firstNumber)
{
    std::vector<QuestionRow> rows;
    for (int k = 1; k <= capturedCount; ++k) {
        const std::string n = integerText(k);
        rows.push_back(
            {integerText(static_cast<long long>(firstNumber) + k - 1), "抓取题" + n, "甲" + n + "     乙", "甲" + n});
    }
    return rows;
}

QString practicePage()
{
    QString page = QStringLiteral("测试练习\r\n");
    for (int k = 1; k <= capturedCount; ++k)
        page += QStringLiteral(" 第%1题 单选题 1分\r\n抓取题%1\r\n甲%1     乙\r\n答案: 甲%1\r\n").arg(k);
    return page + QStringLiteral("version 1\r\n");
}

// "number question" of each row, for a failure message.
QString rowNames(const std::vector<QuestionRow>& rows)
{
    QStringList names;
    for (const QuestionRow& row : rows)
        names << fromGbk(row.number + " " + row.question);
    return names.join(QStringLiteral(", "));
}

bool startsWith(const std::vector<QuestionRow>& rows, const std::vector<QuestionRow>& head)
{
    return rows.size() >= head.size() && std::equal(head.begin(), head.end(), rows.begin());
}

} // namespace

// The real window, offscreen, under a few thousand rapid clicks in a seeded random order on
// the controls that start actions, with a practice page on the clipboard. The actions must
// neither crash nor hang, the bank list must only ever hold the rows of one import, perhaps
// followed by the page's questions it did not hold yet, and every bank file must always hold
// its whole bank, with the page's questions at its end once a save wrote them. The longest
// time the window's thread did not answer is reported, not asserted.
class TestWindowStress final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void survivesRapidClicks();

private:
    void clickSomething();
    // True for no rows, a whole bank, or the wrong answers as they were at some time.
    bool isImported(const std::vector<QuestionRow>& rows) const;
    // Empty when the bank list holds the rows of one import, else what is wrong with it.
    QString bankListFault() const;
    QString bankFileFault() const;

    LocalHttpServer m_server;
    QTemporaryDir m_dir;
    AppState m_state;
    std::unique_ptr<Program> m_program;
    QRandomGenerator m_random {seed};
    std::vector<std::vector<QuestionRow>> m_banks; // by category index
    std::vector<std::string> m_bankBytes; // by category index
    std::string m_capturedBytes;
};

void TestWindowStress::initTestCase()
{
    ThreadWarnings::install();
    QVERIFY(m_server.start());
    ProgramDriving::serveTime(m_server);

    for (const Category& category : categories) {
        if (category.wrongAnswers)
            continue;
        m_banks.push_back(bankRows(category));
        m_bankBytes.push_back(bankFileText(m_banks.back()));
        QVERIFY(writeFileBytes(bankFilePath(m_dir.path(), category.caption), m_bankBytes.back()));
    }
    m_capturedBytes = bankFileText(capturedRows(1));
}

void TestWindowStress::cleanup()
{
    if (m_program)
        ProgramDriving::shutDownBusy(*m_program);
    m_program.reset();
    QCOMPARE(ThreadWarnings::take(), QStringList());
}

void TestWindowStress::clickSomething()
{
    MainWindow& window = m_program->window();
    auto named = [&](const char16_t* name) { return window.findChild<QAbstractButton*>(QString::fromUtf16(name)); };
    const int choice = static_cast<int>(m_random.bounded(100));
    QAbstractButton* button = nullptr;
    if (choice < 12) {
        button = named(u"按钮4"); // import
    } else if (choice < 24) {
        const QString radio = QStringLiteral("单选框%1").arg(m_random.bounded(1, 7));
        button = window.findChild<QAbstractButton*>(radio);
    } else if (choice < 32) {
        button = named(u"按钮2"); // capture
    } else if (choice < 40) {
        button = named(u"按钮3"); // save
    } else if (choice < 48) {
        button = named(u"按钮1查询"); // search
    } else if (choice < 68) {
        button = named(u"按钮1"); // submit or next
    } else {
        QCheckBox* box = window.optionBox(static_cast<int>(m_random.bounded(1, 6)));
        if (box->isVisibleTo(&window))
            button = box;
    }
    if (button)
        button->click();
}

bool TestWindowStress::isImported(const std::vector<QuestionRow>& rows) const
{
    if (rows.empty() || std::find(m_banks.begin(), m_banks.end(), rows) != m_banks.end())
        return true;
    // An import of the wrong answers copies the list as it was then; it only grows since.
    return startsWith(m_program->window().wrongAnswerTable()->rows(), rows);
}

QString TestWindowStress::bankListFault() const
{
    const std::vector<QuestionRow> rows = m_program->window().bankTable()->rows();
    // The rows of one import, then perhaps the page's questions those rows did not hold yet
    // (a question answered wrong can be a captured one), numbered by their positions.
    for (size_t added = 0; added <= std::min<size_t>(capturedCount, rows.size()); ++added) {
        const auto firstAdded = rows.end() - static_cast<long>(added);
        const std::vector<QuestionRow> imported(rows.begin(), firstAdded);
        std::vector<QuestionRow> expected;
        for (QuestionRow& row : capturedRows(1)) {
            const bool held = std::any_of(
                imported.begin(), imported.end(), [&](const QuestionRow& old) { return old.question == row.question; });
            if (!held) {
                row.number = integerText(static_cast<long long>(imported.size() + expected.size()) + 1);
                expected.push_back(row);
            }
        }
        const bool tailMatches = added == 0 || std::equal(firstAdded, rows.end(), expected.begin(), expected.end());
        if (tailMatches && isImported(imported))
            return {};
    }
    return QStringLiteral("the bank list holds rows of no single import: %1; the wrong answers: %2")
        .arg(rowNames(rows), rowNames(m_program->window().wrongAnswerTable()->rows()));
}

QString TestWindowStress::bankFileFault() const
{
    for (size_t index = 0; index < m_bankBytes.size(); ++index) {
        const std::string bytes = fileBytes(bankFilePath(m_dir.path(), categories[index].caption));
        if (bytes != m_bankBytes[index] && bytes != m_bankBytes[index] + m_capturedBytes)
            return QStringLiteral("bank file %1 no longer holds its bank").arg(index + 1);
    }
    return {};
}

void TestWindowStress::survivesRapidClicks()
{
    m_program = std::make_unique<Program>(m_state, m_dir.path(),
        Endpoints {m_server.url("/"), LocalHttpServer::unusedAddress(), LocalHttpServer::unusedAddress()});
    m_program->onWindowCreated();
    m_program->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_program->window()));
    QGuiApplication::clipboard()->setText(practicePage());
    m_program->window().findChild<QPlainTextEdit*>(QStringLiteral("编辑框1查询"))->setPlainText(QStringLiteral("题1"));

    // A timer that should fire every millisecond: the longest gap between two of its ticks is
    // the longest time the window's thread was busy.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    connect(&heartbeat, &QTimer::timeout, this, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

    // One click per turn of the event loop, so the actions' calls to the window get through
    // between the clicks, as they would between a person's.
    int clicks = 0;
    QString fault;
    QEventLoop loop;
    QTimer clicker;
    connect(&clicker, &QTimer::timeout, this, [&] {
        clickSomething();
        if (fault.isEmpty())
            fault = bankListFault();
        if (fault.isEmpty() && ++clicks % 50 == 0)
            fault = bankFileFault();
        if (clicks >= clickCount || !fault.isEmpty()) {
            clicker.stop();
            loop.quit();
        }
    });
    // Afterwards the queued actions and stamps must all end: no deadlock.
    QTimer idleCheck;
    connect(&idleCheck, &QTimer::timeout, this, [&] {
        if (m_program->isIdle())
            loop.quit();
    });
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    // The event loop runs as in the program: QTest's waits would add sleeps of their own.
    sinceTick.start();
    heartbeat.start(1);
    clicker.start(0);
    loop.exec();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(clicks, clickCount);
    idleCheck.start(10);
    loop.exec();
    QVERIFY(m_program->isIdle());
    heartbeat.stop();

    QVERIFY2(bankListFault().isEmpty(), qPrintable(bankListFault()));
    QCOMPARE(bankFileFault(), QString());
    qInfo("%d clicks, %lld stamped messages; the window's thread was busy for at most %lld ms at a time", clicks,
        static_cast<long long>(m_server.requests().size()), longestGap);
}

QTEST_MAIN(TestWindowStress)
#include "TestWindowStress.moc"
