/*
 * Drives the whole program through its main window with Qt Test. Each test writes a bank file into
 * the fixture's folder, starts the program, then clicks controls found by object name or presses
 * keys. It checks the status line, the bank, wrong-answer and search tables, the draw state in
 * m_state and the saved bytes. The time server is set up once for the run in initTestCase, while
 * every test gets a fresh folder from init and cleanup undoes it. Bank texts are std::string GBK
 * bytes and pass through fromGbk before they are compared with shown text. Stamped status lines
 * can come after the click returns, so they are polled with QTRY_COMPARE.
 */
#include "CapturePages.h"
#include "FileBytes.h"
#include "GbkPrinting.h"
#include "LocalHttpServer.h"
#include "ProgramFixture.h"
#include "ThreeQuestionBank.h"
#include "bank/Category.h"
#include "bank/QuestionTable.h"
#include "capture/BankSearch.h"
#include "common/AppState.h"
#include "common/GbkCodec.h"
#include "common/ShownText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lunvexa;

namespace {

// A practice page as copied: three blocks, one with "," in its question.
const std::string practicePage = "测试练习\r\n"
                                 " 第1题 1分\r\n\xA1\xA1新题一,含逗号\r\n甲     乙\r\n答案: 甲\r\n"
                                 " 第2题 1分\r\n新题二\r\n对     错\r\n答案: 错\r\n"
                                 " 第3题 1分\r\nNew three\r\nA,a     B\r\n答案: A,a\r\n"
                                 "version\r\n";

// The lines the practice page adds to a saved bank.
const std::string capturedLines = "新题一，含逗号,甲     乙,甲\r\n新题二,对     错,错\r\nNew three,A；a     B,A；a\r\n";

// Stands in for the desktop: records the addresses it was asked to open.
class UrlRecorder final : public QObject
{
    Q_OBJECT

public:
    // Filled in call order by open, so comparing the whole list checks which addresses were opened
    // and that nothing else was.
    QList<QUrl> urls;

public slots:
    // Registered by name through QDesktopServices::setUrlHandler, which invokes it as a slot; that
    // is why the class needs Q_OBJECT and the moc include at the end of the file.
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

// The program on its real window under the offscreen platform, with a time server and a
// version notice on 127.0.0.1 and its bank files in a temporary folder.
class TestProgram final : public QObject, private ProgramFixture
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so the server outlives each test; tests that need other answers
    // replace a route with setRoute and clear its request log first.
    void initTestCase();
    // Runs before each test, so every test starts with its own empty bank folder.
    void init();
    // Runs after each test whether it passed or failed.
    void cleanup();

    void startsOnTheFirstQuestion();
    void buildsTheBankOfANewCategory();
    // Each name_data slot fills the table that QTest runs the matching slot with, once per row;
    // the slot reads the columns with QFETCH.
    void keepsABankFileItDidNotReadWhole_data();
    void keepsABankFileItDidNotReadWhole();
    void reportsAnEmptyBank();
    void tracksTheCategoryState();
    void savesOnlyAfterAnImport();
    void refusesToSaveTheWrongAnswers();
    void practisesARound();
    void practisesTheWrongAnswers();
    void asksForAnImportWhenThePoolIsEmpty();
    void copiesAnOptionOnRightClick();
    void showsACopiedOptionWhileAStampIsFetched();
    void opensTheBankFile();
    void endsPromptlyWhileAStampIsFetched();
    void checksTheVersionOnFirstActivation();
    void reducesTheWindowForANewerVersion_data();
    void reducesTheWindowForANewerVersion();
    void capturesFromTheClipboard();
    void refusesToCaptureBeforeAnImport();
    void capturesNothingFromAnEmptyClipboard();
    void capturesFromHostileClipboards_data();
    void capturesFromHostileClipboards();
    void capturesTheBlocksBeforeACut();
    void showsAVeryLongCellCut();
    void searchesOnEnter();
    void searchesForLineBreaksAsCrLf_data();
    void searchesForLineBreaksAsCrLf();
    void showsAClickedHit();
    void pastesIntoTheSearchBoxOnRightClick();
    void practisesFromTheKeyboard_data();
    void practisesFromTheKeyboard();
    void spaceKeepsItsMeaning();
    void typingBoxesKeepTheirKeys_data();
    void typingBoxesKeepTheirKeys();
    void ctrlFOpensTheSearch();
    void tabReachesTheDownloadButtonOnlyWhenReduced();
};

void TestProgram::initTestCase()
{
    setUpServer();
}

void TestProgram::init()
{
    setUpFolder();
}

void TestProgram::cleanup()
{
    tearDown();
}

void TestProgram::startsOnTheFirstQuestion()
{
    writeBank("安全管理", threeQuestions);
    startProgram();

    // The start imports the bank with no click; the stamped status may appear after startProgram
    // returns, hence the poll.
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导入成功,合计3题目"));
    QCOMPARE(m_program->window().bankTable()->rowCount(), 3);
    QCOMPARE(m_program->window().windowTitle(), QStringLiteral("Lunvexa"));
    // 外形框1 sits at (825, 800), past the bottom of the 1300×710 window checked in opensTheBankFile;
    // reducesTheWindowForANewerVersion moves it to (0, 0).
    QCOMPARE(control<QFrame>(u"外形框1")->pos(), QPoint(825, 800));
    // The start-up import leaves categoryState at 1; tracksTheCategoryState shows that a click on
    // 按钮4 makes it 2.
    QCOMPARE(m_state->categoryState, 1);
    // Three questions minus the one already drawn leave two in drawPool, which the label below
    // shows as 库存2题.
    QCOMPARE(m_state->drawPool.size(), size_t {2});

    // The first question is drawn without a click and the score stays empty.
    QCOMPARE(control<QLabel>(u"透明标签2")->text(), QStringLiteral("第      题, 共3题, 库存2题"));
    // The drawn number is random here, so the expected row is looked up from it: number n is row n
    // − 1 of the bank list.
    const int number = control<QLineEdit>(u"编辑框1")->text().toInt();
    QVERIFY(number >= 1 && number <= 3);
    const QuestionRow shown = m_program->window().bankTable()->row(number - 1);
    QCOMPARE(question(), fromGbk(shown.question));
    // Options share one cell, split by five spaces, so the shown boxes are rejoined the same way
    // to match it.
    QCOMPARE(visibleOptions().join(QStringLiteral("     ")), fromGbk(shown.options));
    QCOMPARE(m_state->currentAnswer, shown.answer);
    QCOMPARE(control<QLabel>(u"标签1对错次数")->text(), QString());
    QCOMPARE(submitCaption(), QStringLiteral("提交"));
}

// A category without a bank file yet: the import finds none, and captured pages become its bank.
void TestProgram::buildsTheBankOfANewCategory()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    const QString shownQuestion = question();

    control<QRadioButton>(u"单选框2")->click(); // no file for this category
    click(QStringLiteral("按钮4"));

    // With no file for 单选框2's category the import fails with the held-file status of
    // keepsABankFileItDidNotReadWhole, and it empties the bank list and the draw pool.
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 文件被占用,打开失败"));
    QCOMPARE(m_program->window().bankTable()->rowCount(), 0);
    QVERIFY(m_state->drawPool.empty());
    // The question on screen stays as it was.
    QCOMPARE(question(), shownQuestion);

    // Capture is accepted after this failed import, while refusesToCaptureBeforeAnImport shows it
    // refused before any click import.
    QGuiApplication::clipboard()->setText(fromGbk(practicePage));
    click(QStringLiteral("按钮2"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 录入完成...重复题目0个"));
    click(QStringLiteral("按钮3"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导出完成...共3个"));
    // The new file holds just the three captured lines and nothing of the first category's bank.
    QCOMPARE(bankBytes("法律法规"), capturedLines);
}

void TestProgram::keepsABankFileItDidNotReadWhole_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<int>("rows");

    // A held file yields nothing to read: zero rows.
    QTest::newRow("held by a running program") << true << QStringLiteral(" 文件被占用,打开失败") << 0;
    QTest::newRow("text ends at a nul in line 15")
        << false << QStringLiteral(" 导入不完整,文件第15行含结束符,只读取15题目") << 15;
}

// A save would replace the file with the list, which lacks some or all of the file's questions:
// it is refused and the file kept. Capturing only changes the list, and an import of the whole
// file lifts the refusal.
void TestProgram::keepsABankFileItDidNotReadWhole()
{
    QFETCH(bool, held);
    QFETCH(QString, imported);
    QFETCH(int, rows);

    // Twenty-nine lines, each question 问题N with options 对 and 错 and answer 对.
    std::string whole;
    for (int line = 1; line <= 29; ++line)
        whole += "问题" + std::to_string(line) + ",对     错,对\r\n";
    std::string bytes = whole;
    // A program's file cannot be opened for writing while it runs, not even by root: it stands
    // for a bank that another program holds.
    QProcess holder;
    // The bank file becomes a copy of the sleep executable, run for 600 seconds; holder is killed
    // below before the file is replaced.
    if (held) {
        QFile program(QStandardPaths::findExecutable(QStringLiteral("sleep")));
        QVERIFY(program.open(QIODevice::ReadOnly));
        bytes = program.readAll().toStdString();
        writeBank("安全管理", bytes);
        // Owner execute permission lets QProcess start the copied file.
        QVERIFY(QFile::setPermissions(
            bankFilePath(m_dir->path(), "安全管理"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        holder.start(bankFilePath(m_dir->path(), "安全管理"), {QStringLiteral("600")});
        QVERIFY(holder.waitForStarted());
    } else {
        bytes.insert(bytes.find("问题15,") + 7, 1, '\0');
        writeBank("安全管理", bytes);
    }
    startProgram();
    click(QStringLiteral("按钮4"));
    QTRY_COMPARE(statusText(), stamp + imported);
    QCOMPARE(m_program->window().bankTable()->rowCount(), rows);

    QGuiApplication::clipboard()->setText(fromGbk(practicePage));
    click(QStringLiteral("按钮2"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 录入完成...重复题目0个"));
    // Capture adds the three practice questions to what the partial import left: 3 or 18 rows.
    QCOMPARE(m_program->window().bankTable()->rowCount(), rows + 3);
    click(QStringLiteral("按钮3"));
    // The save is refused after a partial read even though capture changed the list.
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 题库文件未能完整读取, 为保护原文件未保存"));
    QCOMPARE(bankBytes("安全管理"), bytes);

    // The running copy must end before QFile::remove and writeBank can replace the file.
    if (held) {
        holder.kill();
        QVERIFY(holder.waitForFinished());
        QVERIFY(QFile::remove(bankFilePath(m_dir->path(), "安全管理")));
    }
    // A readable file again; the following import reads all 29 lines, which lifts the refusal.
    writeBank("安全管理", whole);
    click(QStringLiteral("按钮4"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导入成功,合计29题目"));
    // The capture is not awaited, but the save's status counts 29 + 3 = 32, which shows the
    // capture ran first.
    click(QStringLiteral("按钮2"));
    click(QStringLiteral("按钮3"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导出完成...共32个"));
    // The import reloaded the list, so only the capture's three lines follow the 29, with none
    // from the earlier capture.
    QCOMPARE(bankBytes("安全管理"), whole + capturedLines);
}

void TestProgram::reportsAnEmptyBank()
{
    // An empty file counts as a failed import, not as a bank of zero questions.
    writeBank("安全管理", "");
    startProgram();

    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导入失败"));
    QCOMPARE(m_program->window().bankTable()->rowCount(), 0);
    // The draw still runs on the empty bank and shows nothing.
    QCOMPARE(question(), QString());
    QCOMPARE(visibleOptions(), QStringList());
    // The same label frame startsOnTheFirstQuestion fills with 3 and 2, here with zeros.
    QCOMPARE(control<QLabel>(u"透明标签2")->text(), QStringLiteral("第      题, 共0题, 库存0题"));
}

void TestProgram::tracksTheCategoryState()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    QCOMPARE(m_state->categoryState, 1);

    // A click import moves the state from the start-up 1 to 2; save and capture are refused while
    // it is 1.
    click(QStringLiteral("按钮4"));
    QCOMPARE(m_state->categoryState, 2);
    control<QRadioButton>(u"单选框6")->click(); // selecting the wrong answers changes nothing
    QCOMPARE(m_state->categoryState, 2);
    // Picking any real category drops the state back to 1 until the next import.
    control<QRadioButton>(u"单选框3")->click();
    QCOMPARE(m_state->categoryState, 1);
    // The bank list keeps its rows until the next import.
    QCOMPARE(m_program->window().bankTable()->rowCount(), 3);
}

void TestProgram::savesOnlyAfterAnImport()
{
    writeBank("安全管理", threeQuestions);
    startProgram();

    // Right after start the state is 1, so the save is refused although a bank is loaded.
    click(QStringLiteral("按钮3"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 分类错误, 重新导入题库"));

    click(QStringLiteral("按钮4"));
    // Rows are added straight through QuestionTable; column 0, the number, is never written into
    // the file.
    QuestionTable* bank = m_program->window().bankTable();
    const int added = bank->appendRow();
    bank->setCell(added, 1, "问题四");
    bank->setCell(added, 2, "是     否");
    bank->setCell(added, 3, "否");
    click(QStringLiteral("按钮3"));

    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导出完成...共4个"));
    // Each saved line drops column 0 and joins question, options and answer with commas, ending in
    // CR LF after the three existing lines.
    QCOMPARE(bankBytes("安全管理"), threeQuestions + "问题四,是     否,否\r\n");

    // A category clicked without an import must not receive these rows.
    control<QRadioButton>(u"单选框2")->click();
    click(QStringLiteral("按钮3"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 分类错误, 重新导入题库"));
    // The refused save created no file for 法律法规.
    QVERIFY(!QFile::exists(bankFilePath(m_dir->path(), "法律法规")));
}

void TestProgram::refusesToSaveTheWrongAnswers()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    click(QStringLiteral("按钮4"));
    // 单选框6 selects the wrong-answer list while categoryState stays 2, so this refusal is not the
    // category check.
    control<QRadioButton>(u"单选框6")->click();

    click(QStringLiteral("按钮3"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 暂不支持错题导出"));
    QCOMPARE(bankBytes("安全管理"), threeQuestions);
}

void TestProgram::practisesARound()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    // importInSequence leaves 问题二, number 2, on screen, with options 对 and 错 and answer 对.
    importInSequence();
    QCOMPARE(question(), QStringLiteral("问题二"));
    QCOMPARE(control<QLineEdit>(u"编辑框1")->text(), QStringLiteral("2"));
    QCOMPARE(control<QLabel>(u"透明标签2")->text(), QStringLiteral("第      题, 共3题"));
    QCOMPARE(visibleOptions(), (QStringList {QStringLiteral("对"), QStringLiteral("错")}));

    // Submitting with nothing ticked judges and counts nothing: the score after the wrong answer
    // below shows a total of 1.
    click(QStringLiteral("按钮1"));
    QCOMPARE(answerText(), QStringLiteral("请选择答案"));
    QCOMPARE(answerColour(), QColor(255, 80, 128));

    // Ticking 错 answers wrong: the judgement shows × and the right answer, the tick is cleared,
    // and the row joins the wrong-answer list with its number and all three fields.
    tickOption(2);
    click(QStringLiteral("按钮1"));
    QCOMPARE(answerText(), QStringLiteral("×:对"));
    QCOMPARE(answerColour(), QColor(255, 80, 128));
    QCOMPARE(control<QLabel>(u"标签1对错次数")->text(), QStringLiteral("总计 1 题, 正确 0 题, 错误 1 题, 正确率0%"));
    QVERIFY(!m_program->window().optionBox(2)->isChecked());
    QCOMPARE(submitCaption(), QStringLiteral("提交"));
    QuestionTable* wrong = m_program->window().wrongAnswerTable();
    QCOMPARE(wrong->rowCount(), 1);
    QCOMPARE(wrong->row(0), (QuestionRow {"2", "问题二", "对     错", "对"}));

    // Clicking an option clears the judgement.
    tickOption(1);
    QCOMPARE(answerText(), QString());
    QCOMPARE(answerColour(), QColor(255, 255, 255));
    // The same question answered right counts as a second try: 2 total, 1 right, 50%.
    click(QStringLiteral("按钮1"));
    QCOMPARE(answerText(), QStringLiteral("√:对"));
    QCOMPARE(answerColour(), QColor(128, 224, 0));
    QCOMPARE(control<QLabel>(u"标签1对错次数")->text(), QStringLiteral("总计 2 题, 正确 1 题, 错误 1 题, 正确率50%"));
    // Only a right answer turns the button into 下一题; after the wrong one it stayed 提交.
    QCOMPARE(submitCaption(), QStringLiteral("下一题"));

    // Pressing 下一题 draws the next question in sequence and resets the ticks, the judgement and the
    // caption.
    click(QStringLiteral("按钮1"));
    QCOMPARE(question(), QStringLiteral("问题三"));
    QCOMPARE(visibleOptions().size(), 4);
    QCOMPARE(submitCaption(), QStringLiteral("提交"));
    QCOMPARE(answerText(), QString());
    QVERIFY(!m_program->window().optionBox(1)->isChecked());

    tickOption(3);
    tickOption(1); // the order of ticking does not matter
    click(QStringLiteral("按钮1"));
    // Several answers are joined by |; 2 of 3 gives 66.67%, two decimals, while 1 of 2 showed a
    // plain 50%.
    QCOMPARE(answerText(), QStringLiteral("√:A|C"));
    QCOMPARE(
        control<QLabel>(u"标签1对错次数")->text(), QStringLiteral("总计 3 题, 正确 2 题, 错误 1 题, 正确率66.67%"));
    // A right answer adds no row to the wrong-answer list.
    QCOMPARE(wrong->rowCount(), 1);
}

void TestProgram::practisesTheWrongAnswers()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    importInSequence();
    tickOption(2);
    click(QStringLiteral("按钮1"));
    tickOption(2);
    click(QStringLiteral("按钮1")); // the same question answered wrong twice

    control<QRadioButton>(u"单选框6")->click();
    // Importing with 单选框6 selected loads the wrong-answer list into the bank list; the two wrong
    // submits of one question give two rows.
    click(QStringLiteral("按钮4"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导入成功,合计2题目"));
    QuestionTable* bank = m_program->window().bankTable();
    QCOMPARE(bank->rowCount(), 2);
    QCOMPARE(bank->cellText(1, 0), std::string("2")); // the old number is kept
    // The draw pool lists positions 1 and 2, not the kept question numbers: row 1's number is 2.
    QCOMPARE(m_state->drawPool, (std::vector<std::string> {"1", "2"}));

    // Clearing the wrong-answer list leaves the copy in the bank list.
    click(QStringLiteral("按钮7"));
    QCOMPARE(m_program->window().wrongAnswerTable()->rowCount(), 0);
    QCOMPARE(bank->rowCount(), 2);
}

void TestProgram::asksForAnImportWhenThePoolIsEmpty()
{
    // A one-question bank: the start-up draw takes its only entry and leaves the pool empty.
    writeBank("安全管理", "问题,对     错,对\r\n");
    startProgram();
    tickOption(1);
    click(QStringLiteral("按钮1"));
    QCOMPARE(submitCaption(), QStringLiteral("下一题"));

    // With the pool empty, the next draw shows a yellow request to import again instead of a
    // question.
    click(QStringLiteral("按钮1"));
    QCOMPARE(answerText(), QStringLiteral("题目库存为0, 重新导入题库"));
    QCOMPARE(answerColour(), QColor(255, 255, 0));
    QCOMPARE(submitCaption(), QStringLiteral("下一题"));
}

void TestProgram::copiesAnOptionOnRightClick()
{
    writeBank("安全管理", "问题,对&错     错,错\r\n");
    startProgram();
    QCheckBox* box = m_program->window().optionBox(1);
    QCOMPARE(box->text(), QStringLiteral("对&&错")); // shown as typed, not as a shortcut

    // A right click copies the option's text with its single &, without ticking the box.
    QTest::mouseClick(box, Qt::RightButton);
    waitUntilIdle();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("对&错"));
    // The copy's status carries no stamp.
    QTRY_COMPARE(statusText(), QStringLiteral("已复制: 对&错"));
    QVERIFY(!box->isChecked());
}

void TestProgram::showsACopiedOptionWhileAStampIsFetched()
{
    writeBank("安全管理", "问题,对&错     错,错\r\n");
    startProgram();
    LocalHttpServer::Response held;
    // The Date header sets the stamp, and held keeps the answer back until releaseHeld.
    held.headers = {"Date: Wed, 23 Mar 2022 02:51:40 GMT"};
    held.held = true;
    m_server.setRoute("/", held);
    m_server.clearRequests();
    // Refused before an import; the refusal's stamp is held back by the time server.
    control<QPushButton>(u"按钮3")->click();
    // Waiting for the request ensures the stamp fetch is outstanding before the copy happens.
    QTRY_COMPARE(m_server.requests().size(), 1);

    QTest::mouseClick(m_program->window().optionBox(1), Qt::RightButton);
    // The copy's status appears while the fetch is held, and the refusal's stamped status replaces
    // it once the answer arrives.
    QTRY_COMPARE(statusText(), QStringLiteral("已复制: 对&错"));
    m_server.releaseHeld();
    // The header's 02 o'clock GMT shows as 10时: the stamp is eight hours ahead of GMT.
    QTRY_COMPARE(statusText(), QStringLiteral("2022年3月23日10时51分40秒 分类错误, 重新导入题库"));
}

void TestProgram::opensTheBankFile()
{
    UrlRecorder opened;
    // Both schemes go to the recorder so nothing is really opened; the handlers are unset before
    // opened, a local, goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");
    writeBank("安全管理", threeQuestions);
    startProgram();

    control<QRadioButton>(u"单选框2")->click();
    // 按钮5 opens 法律法规's file address though writeBank made no file for it.
    click(QStringLiteral("按钮5"));
    control<QRadioButton>(u"单选框6")->click();
    click(QStringLiteral("按钮5")); // the wrong answers have no file
    // 按钮6 opens the download address.
    click(QStringLiteral("按钮6"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    QCOMPARE(opened.urls,
        (QList<QUrl> {QUrl::fromLocalFile(bankFilePath(m_dir->path(), "法律法规")),
            QUrl(QString::fromStdString(m_server.url("/download")))}));
    // With no newer notice the window keeps its full size.
    QCOMPARE(m_program->window().size(), QSize(1300, 710));
}

void TestProgram::endsPromptlyWhileAStampIsFetched()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    LocalHttpServer::Response slow;
    // The time server answers after three seconds, far beyond the 100 ms given to shutDown.
    slow.delayMs = 3000;
    m_server.setRoute("/", slow);
    // The refusal waits for its stamp off the window's thread.
    m_server.clearRequests();
    control<QPushButton>(u"按钮3")->click();
    QTRY_VERIFY(!m_server.requests().isEmpty());

    QElapsedTimer clock;
    clock.start();
    // shutDown(100) must return false and come back within a second, well short of the
    // three-second answer.
    QVERIFY(!m_program->shutDown(100));
    QVERIFY(clock.elapsed() < 1000);
}

void TestProgram::checksTheVersionOnFirstActivation()
{
    LocalHttpServer::Response notice;
    notice.body = QByteArray::fromStdString("最新版本【V20220401】");
    m_server.setRoute("/notice", notice);
    m_server.clearRequests();
    writeBank("安全管理", threeQuestions);
    // Built by hand rather than with startProgram, so the spy is connected before the window is
    // first shown and activated.
    m_program = std::make_unique<Program>(*m_state, m_dir->path(), endpoints());
    QSignalSpy activated(&m_program->window(), &MainWindow::firstActivated);
    m_program->onWindowCreated();
    m_program->window().show();
    // This activation emits firstActivated once, and the newer notice then reduces the window to
    // 400×240.
    QApplication::setActiveWindow(&m_program->window());

    QTRY_COMPARE(activated.size(), 1);
    QTRY_COMPARE(m_program->window().size(), QSize(400, 240));
    // Later activations do not ask again.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&m_program->window());
    waitUntilIdle();
    QCOMPARE(activated.size(), 1);
    // Only GET /notice requests are counted, since time-stamp requests share the log.
    const auto requests = m_server.requests();
    QCOMPARE(std::count_if(requests.begin(), requests.end(),
                 [](const auto& request) { return request.requestLine.startsWith("GET /notice"); }),
        1);
}

void TestProgram::reducesTheWindowForANewerVersion_data()
{
    QTest::addColumn<std::string>("notice");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("reduced");

    // This notice holds the program's own version after a line of other text, so the window is not
    // reduced.
    QTest::newRow("same version") << std::string("说明\r\n最新版本【V20220322】\r\n") << true << false;
    QTest::newRow("newer version") << std::string("最新版本【V20220401】") << true << true;
    // The space inside the brackets makes the text differ, and the differing text reduces the
    // window.
    QTest::newRow("exact comparison") << std::string("最新版本【 V20220322】") << true << true;
    // Only the first marked version is read; the second, V2, would differ.
    QTest::newRow("first of two entries") << std::string("最新版本【V20220322】最新版本【V2】") << true << false;
    QTest::newRow("no markers") << std::string("V20220401") << true << false;
    // The length 23 keeps the nul: 1 for x, 1 for the nul, 8 for four GBK characters, 2 and 2 for
    // the brackets and 9 for the version; the markers after the nul are not found.
    QTest::newRow("zero byte before the markers") << std::string("x\0最新版本【V20220401】", 23) << true << false;
    QTest::newRow("empty notice") << std::string() << true << false;
    // Also an empty body, but at a notice address nothing answers, so the fetch fails.
    QTest::newRow("failed download") << std::string() << false << false;
}

void TestProgram::reducesTheWindowForANewerVersion()
{
    QFETCH(std::string, notice);
    QFETCH(bool, available);
    QFETCH(bool, reduced);

    LocalHttpServer::Response response;
    response.body = QByteArray::fromStdString(notice);
    m_server.setRoute("/notice", response);
    writeBank("安全管理", threeQuestions);
    // Endpoints takes the time, notice and download addresses in that order; unusedAddress makes
    // the notice fetch fail.
    Endpoints endpoints {m_server.url("/"), available ? m_server.url("/notice") : LocalHttpServer::unusedAddress(),
        m_server.url("/download")};
    m_program = std::make_unique<Program>(*m_state, m_dir->path(), endpoints);
    m_program->onWindowCreated();
    // onFirstActivated is called directly, with no window shown or activated.
    m_program->onFirstActivated();
    waitUntilIdle();

    auto* panel = control<QFrame>(u"外形框1");
    QCOMPARE(m_program->window().size(), reduced ? QSize(400, 240) : QSize(1300, 710));
    QCOMPARE(panel->pos(), reduced ? QPoint(0, 0) : QPoint(825, 800));
}

void TestProgram::capturesFromTheClipboard()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    click(QStringLiteral("按钮4"));
    QGuiApplication::clipboard()->setText(fromGbk(practicePage));

    // Capture puts the page's blocks after the three imported rows and numbers them on from 4.
    click(QStringLiteral("按钮2"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 录入完成...重复题目0个"));
    QuestionTable* bank = m_program->window().bankTable();
    QCOMPARE(bank->rowCount(), 6);
    // The table keeps the question's comma but turns the comma of A,a in options and answer into a
    // full-width ；.
    QCOMPARE(bank->row(3), (QuestionRow {"4", "新题一,含逗号", "甲     乙", "甲"}));
    QCOMPARE(bank->row(5), (QuestionRow {"6", "New three", "A；a     B", "A；a"}));

    click(QStringLiteral("按钮2"));
    // A second capture of the same page adds nothing and counts all three blocks as duplicates.
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 录入完成...重复题目3个"));
    QCOMPARE(bank->rowCount(), 6);

    // The saved bank keeps each captured row on its line.
    click(QStringLiteral("按钮3"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导出完成...共6个"));
    // On save the question's comma becomes a full-width ，, so each line still splits into three
    // fields, as capturedLines shows.
    QCOMPARE(bankBytes("安全管理"), threeQuestions + capturedLines);
}

void TestProgram::refusesToCaptureBeforeAnImport()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    QGuiApplication::clipboard()->setText(fromGbk(practicePage));

    click(QStringLiteral("按钮2"));
    // Before a click import, capture is refused with the same status as the save and leaves the
    // list alone.
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 分类错误, 重新导入题库"));
    QCOMPARE(m_program->window().bankTable()->rowCount(), 3);
}

void TestProgram::capturesNothingFromAnEmptyClipboard()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    click(QStringLiteral("按钮4"));
    // An empty clipboard is a capture of zero blocks, reported as done, not a failure.
    QGuiApplication::clipboard()->clear();

    click(QStringLiteral("按钮2"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 录入完成...重复题目0个"));
    QCOMPARE(m_program->window().bankTable()->rowCount(), 3);
}

void TestProgram::capturesFromHostileClipboards_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("addedQuestions");
    QTest::addColumn<int>("duplicates");

    // One block in the page layout: header, question, options, answer line; %1 takes the question.
    const QString block = QStringLiteral(u" 第1题 1分\r\n%1\r\n甲     乙\r\n答案: 甲\r\n");
    const QString section = QStringLiteral(u"测试练习\r\n");
    const QString end = QStringLiteral(u"version");
    // The emoji, one character in two UTF-16 units, and the Thai letter have no GBK form; each
    // becomes a single ?.
    QTest::newRow("no GBK form") << section + block.arg(u"表情\U0001F600与ก字") + end
                                 << QStringList {QStringLiteral("表情?与?字")} << 0;
    // Ten million QChars, 20 MB as UTF-16, with no section line, so nothing is captured.
    QTest::newRow("20 MB without a section") << QString(10'000'000, QChar(u'分')) << QStringList {} << 0;
    QString manyBlocks = section;
    int blocks = 0;
    // Blocks are added until the page reaches a million QChars; questions cycle 0 to 999, so only
    // the first 1,000 are new and the other blocks − 1000 are duplicates.
    for (; manyBlocks.size() < 1'000'000; ++blocks)
        manyBlocks += block.arg(blocks % 1000);
    QStringList questions;
    for (int number = 0; number < 1000; ++number)
        questions << QString::number(number);
    QTest::newRow("2 MB of blocks, 1,000 questions") << manyBlocks + end << questions << blocks - 1000;
}

// A page copied whole: large, or with characters GBK has no form for. The bank list gains what
// the page holds, each question once.
void TestProgram::capturesFromHostileClipboards()
{
    QFETCH(QString, clipboard);
    QFETCH(QStringList, addedQuestions);
    QFETCH(int, duplicates);

    writeBank("安全管理", threeQuestions);
    startProgram();
    click(QStringLiteral("按钮4"));
    QGuiApplication::clipboard()->setText(clipboard);

    click(QStringLiteral("按钮2"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 录入完成...重复题目%1个").arg(duplicates));
    QuestionTable* bank = m_program->window().bankTable();
    QStringList added;
    // Rows 0 to 2 are the imported bank, and every row from 3 on was captured.
    for (int row = 3; row < bank->rowCount(); ++row)
        added << fromGbk(bank->cellText(row, 1));
    QCOMPARE(added, addedQuestions);
}

// A page the pattern cannot read within its time budget: the blocks before the cut are
// captured, and the status says that the page was cut off.
void TestProgram::capturesTheBlocksBeforeACut()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    click(QStringLiteral("按钮4"));
    // Block 3 has its header but backtrackingLines instead of a body; block 4 follows and is never
    // read.
    const std::string page = "测试练习\r\n" + pageBlock(1, "新题一") + pageBlock(2, "新题二") + " 第3题 1分\r\n"
        + backtrackingLines() + pageBlock(4, "新题四") + "version";
    QGuiApplication::clipboard()->setText(fromGbk(page));

    click(QStringLiteral("按钮2"));
    waitUntilIdle();
    // The status names two blocks read and no duplicates.
    QCOMPARE(statusText(), stamp + QStringLiteral(" 录入中止...页面过于复杂, 已读取前2题, 重复题目0个"));
    QuestionTable* bank = m_program->window().bankTable();
    // Three imported rows plus two captured: row 4, numbered 5, is the second block.
    QCOMPARE(bank->rowCount(), 5);
    QCOMPARE(bank->row(4), (QuestionRow {"5", "新题二", "甲     乙", "甲"}));
}

// A cell far longer than any question: every control shows it cut, while search, judging,
// copying and saving work with all of its bytes.
void TestProgram::showsAVeryLongCellCut()
{
    std::string longQuestion = "开头";
    // Half a million repeats of one GBK character, about a megabyte between 开头 and 结尾.
    for (int i = 0; i < 500'000; ++i)
        longQuestion += "题";
    longQuestion += "结尾";
    // An option of 20,001 characters that is also the answer.
    const std::string option = "甲" + std::string(20'000, 'x');
    const std::string bytes = threeQuestions + longQuestion + "," + option + "     乙," + option + "\r\n";
    writeBank("安全管理", bytes);
    startProgram();
    // With this draw order and 3 in 编辑框1, the import shows the fourth row, the long question, as
    // the checks below confirm.
    control<QComboBox>(u"组合框1")->setCurrentIndex(2);
    control<QLineEdit>(u"编辑框1")->setText(QStringLiteral("3"));
    click(QStringLiteral("按钮4"));

    // shownText cuts the bytes and ends them with …, and every view of the cell must show exactly
    // that.
    const QString shownQuestion = fromGbk(shownText(longQuestion));
    QVERIFY(shownQuestion.endsWith(u'…'));
    QCOMPARE(question(), shownQuestion);
    QCOMPARE(m_program->window().optionBox(1)->text(), fromGbk(shownText(option)));
    const QuestionTable* bank = m_program->window().bankTable();
    // Display and tool tip alike give the cut text, not the whole cell.
    for (const int role : {Qt::DisplayRole, Qt::ToolTipRole})
        QCOMPARE(bank->data(bank->index(3, 1), role).toString(), shownQuestion);

    tickOption(1);
    // Judging uses the whole answer cell, so the tick on the long option counts as right.
    click(QStringLiteral("按钮1"));
    QVERIFY2(answerText().startsWith(QStringLiteral("√:")), qPrintable(answerText()));
    QTest::mouseClick(m_program->window().optionBox(1), Qt::RightButton);
    waitUntilIdle();
    // The clipboard gets every byte of the option while the status shows its cut form.
    QCOMPARE(QGuiApplication::clipboard()->text(), fromGbk(option));
    QTRY_COMPARE(statusText(), QStringLiteral("已复制: ") + fromGbk(shownText(option)));

    // Only the end of the question, beyond what is shown, holds the search text.
    auto* box = control<QPlainTextEdit>(u"编辑框1查询");
    box->setPlainText(QStringLiteral("结尾"));
    click(QStringLiteral("按钮1查询"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 查询完成...题目数量1个"));
    m_program->window().findChild<QTabWidget*>()->setCurrentIndex(1);
    auto* results = control<QTableView>(u"超级列表框2");
    // Clicking the hit fills the box with the hit text built from the cut fields, its CR LF turned
    // into LF.
    QTest::mouseClick(
        results->viewport(), Qt::LeftButton, {}, results->visualRect(results->model()->index(0, 1)).center());
    QTRY_COMPARE(box->toPlainText(),
        fromGbk(searchHitText({"4", shownText(longQuestion), shownText(option + "     乙"), shownText(option)}))
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    click(QStringLiteral("按钮3"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 导出完成...共4个"));
    QVERIFY(bankBytes("安全管理") == bytes); // not QCOMPARE: a failure would print 1 MB
}

void TestProgram::searchesOnEnter()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    auto* box = control<QPlainTextEdit>(u"编辑框1查询");
    box->setPlainText(QStringLiteral("问题"));

    // Return in the box starts a search and leaves its text unchanged, with no line break.
    QTest::keyClick(box, Qt::Key_Return);
    waitUntilIdle();
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 查询完成...题目数量3个"));
    QCOMPARE(box->toPlainText(), QStringLiteral("问题"));
    QuestionTable* results = m_program->window().searchTable();
    QCOMPARE(results->rowCount(), 3);
    // The bank list holds the options in column 2 instead, as savesOnlyAfterAnImport's saved line
    // shows.
    QCOMPARE(results->cellText(2, 2), std::string("A|C")); // the answer before the options

    box->moveCursor(QTextCursor::End);
    // Key_Enter adds no line break either: the box then reads 问题三, which only question 3 contains.
    QTest::keyClick(box, Qt::Key_Enter);
    box->insertPlainText(QStringLiteral("三"));
    click(QStringLiteral("按钮1查询"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 查询完成...题目数量1个"));
    QCOMPARE(results->row(0).number, std::string("3"));

    // Shift+Enter searches for the text before it, then breaks the line; the next search looks
    // for the two lines.
    statusLabel()->clear();
    results->deleteAllRows();
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    waitUntilIdle();
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 查询完成...题目数量1个"));
    QCOMPARE(results->row(0).number, std::string("3"));
    // The break may be held as LF or as QChar::LineSeparator.
    QVERIFY(box->toPlainText().contains(QChar(u'\n')) || box->toPlainText().contains(QChar::LineSeparator));
    // 问题三 followed by a line break matches no question.
    click(QStringLiteral("按钮1查询"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 查询完成...题目数量0个"));
}

void TestProgram::searchesForLineBreaksAsCrLf_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("line break set into the box") << false;
    QTest::newRow("line break typed with Shift+Enter") << true;
}

// The box breaks lines with LF; a bank row holds them as the program's texts do, as CR LF.
void TestProgram::searchesForLineBreaksAsCrLf()
{
    QFETCH(bool, typed);
    writeBank("安全管理", threeQuestions);
    startProgram();
    // Rows 4, 5 and 6 join the two lines with CR LF, LF and CR; only row 4 may match.
    m_program->window().bankTable()->appendRows({{"4", "第一行\r\n第二行", "甲", "甲"},
        {"5", "第一行\n第二行", "甲", "甲"}, {"6", "第一行\r第二行", "甲", "甲"}});
    auto* box = control<QPlainTextEdit>(u"编辑框1查询");
    // Shift+Enter may put QChar::LineSeparator in the box instead of LF; both cases must search as
    // CR LF.
    if (typed) {
        box->setPlainText(QStringLiteral("第一行"));
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        box->insertPlainText(QStringLiteral("第二行"));
    } else {
        box->setPlainText(QStringLiteral("第一行\n第二行"));
    }

    click(QStringLiteral("按钮1查询"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 查询完成...题目数量1个"));
    QCOMPARE(m_program->window().searchTable()->row(0).number, std::string("4"));
}

void TestProgram::showsAClickedHit()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    auto* box = control<QPlainTextEdit>(u"编辑框1查询");
    box->setPlainText(QStringLiteral("问题二"));
    click(QStringLiteral("按钮1查询"));
    m_program->window().findChild<QTabWidget*>()->setCurrentIndex(1);
    auto* results = control<QTableView>(u"超级列表框2");
    QTRY_COMPARE(results->model()->rowCount(), 1);

    // The hit shows the question, then the right answer and all options in brackets, lines joined
    // by LF in the box.
    const QString hit = QStringLiteral("问题二\n【正确答案: 对】\n\n【全部答案: 对     错】");
    const QPoint onTheRow = results->visualRect(results->model()->index(0, 1)).center();
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, onTheRow);
    QTRY_COMPARE(box->toPlainText(), hit);
    // A click below the rows takes the selection away, and the box shows the empty frame.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, QPoint(5, results->viewport()->height() - 5));
    QTRY_COMPARE(box->toPlainText(), QStringLiteral("\n【正确答案: 】\n\n【全部答案: 】"));
    QVERIFY(results->selectionModel()->selectedRows().isEmpty());

    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, onTheRow);
    QTRY_COMPARE(box->toPlainText(), hit);
    // The box gives the text back with the line ends it was given.
    click(QStringLiteral("按钮1查询"));
    QTRY_COMPARE(statusText(), stamp + QStringLiteral(" 查询完成...题目数量0个"));
}

void TestProgram::pastesIntoTheSearchBoxOnRightClick()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    m_program->window().findChild<QTabWidget*>()->setCurrentIndex(1);
    auto* box = control<QPlainTextEdit>(u"编辑框1查询");
    box->setPlainText(QStringLiteral("旧的"));
    QGuiApplication::clipboard()->setText(QStringLiteral("复制的题目"));

    // A right click replaces the box's text with the clipboard and then empties the clipboard.
    QTest::mouseClick(box->viewport(), Qt::RightButton);
    QCOMPARE(box->toPlainText(), QStringLiteral("复制的题目"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QCOMPARE(QApplication::activePopupWidget(), nullptr); // no context menu
    // With the clipboard now empty, the next right click empties the box.
    QTest::mouseClick(box->viewport(), Qt::RightButton);
    QCOMPARE(box->toPlainText(), QString());
}

void TestProgram::practisesFromTheKeyboard_data()
{
    QTest::addColumn<QString>("focus");

    // Wherever the focus rests, except in a box the user types into.
    QTest::newRow("question box") << QStringLiteral("编辑框1问题");
    QTest::newRow("submit button") << QStringLiteral("按钮1");
    QTest::newRow("import button") << QStringLiteral("按钮4");
    QTest::newRow("category") << QStringLiteral("单选框3");
    QTest::newRow("draw order") << QStringLiteral("组合框1");
}

void TestProgram::practisesFromTheKeyboard()
{
    QFETCH(QString, focus);

    writeBank("安全管理", threeQuestions);
    startProgram();
    importInSequence(); // 问题二: 对 or 错, the answer 对
    focusOn(focus);

    // Return with nothing ticked judges nothing, wherever the focus rests.
    pressKey(Qt::Key_Return);
    QCOMPARE(answerText(), QStringLiteral("请选择答案"));
    // A digit ticks and unticks its box as a click does, and so clears the judgement.
    pressKey(Qt::Key_2);
    QVERIFY(m_program->window().optionBox(2)->isChecked());
    QCOMPARE(answerText(), QString());
    pressKey(Qt::Key_2);
    QVERIFY(!m_program->window().optionBox(2)->isChecked());
    // Only two options are shown.
    pressKey(Qt::Key_3);
    QVERIFY(!m_program->window().optionBox(3)->isChecked());

    pressKey(Qt::Key_1);
    // Keypad Enter, sent with KeypadModifier, submits like Return.
    pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(answerText(), QStringLiteral("√:对"));
    QCOMPARE(submitCaption(), QStringLiteral("下一题"));
    // The keys work on the exam page without taking the focus from the control that held it.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Enter also moves on, whatever the button's caption.
    pressKey(Qt::Key_Return);
    QCOMPARE(question(), QStringLiteral("问题三"));
    QCOMPARE(submitCaption(), QStringLiteral("提交"));
    QCOMPARE(visibleOptions(),
        (QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    // Keys 1 and 3 tick A and C of the four options, and Return judges them together.
    pressKey(Qt::Key_1);
    pressKey(Qt::Key_3);
    pressKey(Qt::Key_Return);
    QCOMPARE(answerText(), QStringLiteral("√:A|C"));
}

void TestProgram::spaceKeepsItsMeaning()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    importInSequence();

    focusOn(QStringLiteral("按钮1"));
    // On the submit button Space is a click, so it submits with nothing ticked.
    pressKey(Qt::Key_Space);
    QCOMPARE(answerText(), QStringLiteral("请选择答案"));
    focusOn(QStringLiteral("选择框1"));
    // On an option box Space ticks it, and that clears the judgement as a click does.
    pressKey(Qt::Key_Space);
    QVERIFY(m_program->window().optionBox(1)->isChecked());
    QCOMPARE(answerText(), QString());
}

void TestProgram::typingBoxesKeepTheirKeys_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("page");

    // 编辑框1 is on page 0 and the search box on page 1 of 高级选择夹1.
    QTest::newRow("number box") << QStringLiteral("编辑框1") << 0;
    QTest::newRow("search box") << QStringLiteral("编辑框1查询") << 1;
}

void TestProgram::typingBoxesKeepTheirKeys()
{
    QFETCH(QString, box);
    QFETCH(int, page);

    writeBank("安全管理", threeQuestions);
    startProgram();
    importInSequence(); // 问题二: 对 or 错, the answer 对
    focusOn(QStringLiteral("按钮1"));
    // A digit away from the boxes first ticks option 1, so any change of tick below would show.
    pressKey(Qt::Key_1);
    QVERIFY(m_program->window().optionBox(1)->isChecked());

    auto* tabs = control<QTabWidget>(u"高级选择夹1");
    tabs->setCurrentIndex(page);
    focusOn(box);
    // Only the number box is a QLineEdit; it holds the drawn number and is emptied so the typed
    // digits come first.
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (line)
        line->clear();
    pressKey(Qt::Key_1);
    pressKey(Qt::Key_2);
    // Return and Ctrl+F are pressed as well: they must neither judge nor switch the page.
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_F, Qt::ControlModifier);

    // The box has its digits; no option changed, nothing was judged, the page stays.
    const QString typed = line ? line->text() : control<QPlainTextEdit>(u"编辑框1查询")->toPlainText();
    // startsWith, since Return may add to the search box's text after the digits.
    QVERIFY2(typed.startsWith(QStringLiteral("12")), qPrintable(typed));
    QVERIFY(m_program->window().optionBox(1)->isChecked());
    QVERIFY(!m_program->window().optionBox(2)->isChecked());
    QCOMPARE(answerText(), QString());
    QCOMPARE(submitCaption(), QStringLiteral("提交"));
    QCOMPARE(tabs->currentIndex(), page);
    QCOMPARE(QApplication::focusWidget()->objectName(), box);
}

void TestProgram::ctrlFOpensTheSearch()
{
    writeBank("安全管理", threeQuestions);
    startProgram();
    importInSequence();
    focusOn(QStringLiteral("编辑框1问题"));

    // Ctrl+F switches 高级选择夹1 to the search box's page and focuses the box.
    pressKey(Qt::Key_F, Qt::ControlModifier);
    auto* search = control<QPlainTextEdit>(u"编辑框1查询");
    QCOMPARE(control<QTabWidget>(u"高级选择夹1")->currentWidget(), search->parentWidget());
    QCOMPARE(QApplication::focusWidget(), search);

    // Away from the exam page the keys are the controls' own.
    focusOn(QStringLiteral("按钮1查询"));
    pressKey(Qt::Key_1);
    pressKey(Qt::Key_Return);
    QVERIFY(!m_program->window().optionBox(1)->isChecked());
    QCOMPARE(answerText(), QString());
}

void TestProgram::tabReachesTheDownloadButtonOnlyWhenReduced()
{
    LocalHttpServer::Response notice;
    // A notice with the program's own version, so the window starts at full size.
    notice.body = QByteArray::fromStdString("最新版本【V20220322】");
    m_server.setRoute("/notice", notice);
    writeBank("安全管理", threeQuestions);
    startProgram();
    UrlRecorder opened;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");

    // Tab goes round the whole window and never reaches the parked panel.
    focusOn(QStringLiteral("按钮4"));
    QSet<QString> reached;
    // Collects every control name the focus lands on over forty Tab presses.
    for (int press = 0; press < 40; ++press) {
        pressKey(Qt::Key_Tab);
        reached.insert(QApplication::focusWidget()->objectName());
    }
    QVERIFY(reached.contains(QStringLiteral("按钮1")));
    QVERIFY(reached.contains(QStringLiteral("按钮3")));
    QVERIFY(!reached.contains(QStringLiteral("按钮6")));
    // Tab alone opens nothing.
    QCOMPARE(opened.urls, QList<QUrl>());

    // A newer notice and a second onFirstActivated now reduce the window.
    notice.body = QByteArray::fromStdString("最新版本【V20220401】");
    m_server.setRoute("/notice", notice);
    m_program->onFirstActivated();
    waitUntilIdle();
    QCOMPARE(m_program->window().size(), QSize(400, 240));

    // Now the button is all there is to reach, and the exam page's keys rest.
    for (int press = 0; press < 3; ++press) {
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("按钮6"));
    }
    // Neither Return nor 1 reaches the exam page: nothing is judged or ticked.
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_1);
    QCOMPARE(answerText(), QString());
    QVERIFY(!m_program->window().optionBox(1)->isChecked());
    // Space clicks 按钮6, which opens the download address; the single entry shows Return did not.
    pressKey(Qt::Key_Space);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(opened.urls, QList<QUrl> {QUrl(QString::fromStdString(m_server.url("/download")))});
}

// Creates the QApplication the widgets need and runs the private slots above in declaration order.
QTEST_MAIN(TestProgram)
#include "TestProgram.moc"
