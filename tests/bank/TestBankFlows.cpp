/*
 * Tests drive the bank import (importCategoryBank) and save (saveCategoryBank) the way the window
 * calls them, with a temporary folder standing in as the program folder. init builds a fresh
 * AppState, bank and wrong-answer QuestionTables, FakeExamPage and RecordingStatus for each test
 * and seeds them with what an earlier import left behind, so each test can tell whether the page
 * was cleared or left alone. The checks cover the status texts, table rows, draw pool, the
 * bankIncomplete flag and the exact bytes of the bank files. FailingStatus forces an out-of-memory
 * failure at a chosen report, and runUnprivileged repeats steps as a user for whom permission bits
 * count.
 */
#include "FakeExamPage.h"
#include "FileBytes.h"
#include "GbkPrinting.h"
#include "RecordingStatus.h"
#include "Unprivileged.h"

#include "bank/BankImport.h"
#include "bank/BankSave.h"
#include "bank/QuestionTable.h"

#include "common/AppState.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <new>

#include <sys/stat.h>

using namespace lunvexa;

using namespace std::string_literals;

// The import and the save as the window runs them, on a temporary program folder.
class TestBankFlows final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void importsBankFile();
    void showsTheImportInOneReset();
    void stopsWhenFileCannotBeOpened_data();
    void stopsWhenFileCannotBeOpened();
    void importsUpToAnEndByte_data();
    void importsUpToAnEndByte();
    void stopsWhenBankGoesBetweenImports_data();
    void stopsWhenBankGoesBetweenImports();
    void endsImportThatCannotFinishAsUnopened_data();
    void endsImportThatCannotFinishAsUnopened();
    void endsImportOfABankTooLargeForTheMemoryAsUnopened();
    void readsBanksEditedOnLinux_data();
    void readsBanksEditedOnLinux();
    void reportsFailureForEmptyText_data();
    void reportsFailureForEmptyText();
    void importsWrongAnswers_data();
    void importsWrongAnswers();
    void importsFromWorkerThread();
    void savesBank();
    void savesEmptyBankAsEmptyFile();
    void refusesSavingWrongAnswers();
    void reportsFailedSave_data();
    void reportsFailedSave();
    void reportsSaveThatCannotFinish();
    void keepsAFileTheImportDidNotReadWhole();
    void createsTheFileOfANewCategory();

private:
    // The bank file name comes from the category caption through bankFilePath, inside the
    // temporary program folder.
    QString bankPath(const Category& category) const;
    void writeBank(const Category& category, const std::string& bytes);
    std::string bankBytes(const Category& category) const;
    void importCategory(const Category& category);
    void checkPageUntouched();
    void checkPageCleared();

    // Owned through unique_ptr so that init can rebuild every object for each test and cleanup can
    // drop them in a set order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<QuestionTable> m_bank;
    std::unique_ptr<QuestionTable> m_wrongAnswers;
    std::unique_ptr<FakeExamPage> m_page;
    std::unique_ptr<RecordingStatus> m_status;
};

namespace {

// The wrong-answer category is the one without a file of its own: its import copies the rows of
// m_wrongAnswers, and its save is refused.
const Category& management = categories[0];
const Category& law = categories[1];
const Category& wrongAnswerCategory = categories[5];

// Rows as the table holds them: number, question, options, answer. Options are separated by five
// spaces and answers by '|', and the third row has an empty answer.
const Rows threeRows
    = {{"1", "第一题", "甲     乙", "甲"}, {"2", "q2", "o1     o2     o3", "o1|o3"}, {"3", "q3", "o1", ""}};
// The same three rows in file form: no number column, CRLF line ends, and a trailing comma where
// the answer is empty.
const std::string threeLines = "第一题,甲     乙,甲\r\nq2,o1     o2     o3,o1|o3\r\nq3,o1,\r\n";

// The status text of an import that found nothing it could open, and that of a save refused after
// an import that stopped early.
const std::string cannotOpen = " 文件被占用,打开失败";
const std::string keptMessage = " 题库文件未能完整读取, 为保护原文件未保存";

std::string stamped(const std::string& message)
{
    // Final messages are compared in the form RecordingStatus lists them, behind its stampMarker.
    return RecordingStatus::stampMarker + message;
}

std::string fixtureBytes(const QString& name)
{
    // LUNVEXA_TEST_DATA is a path fixed when the tests are built; the sample banks sit in its
    // banks folder.
    return fileBytes(QStringLiteral(LUNVEXA_TEST_DATA "/banks/") + name);
}

// Records the texts, but runs out of memory at the first text of one kind.
class FailingStatus final : public StatusReporter
{
public:
    // failAtProgress picks which report throws: true means the first showProgress, false means the
    // first showStamped.
    FailingStatus(RecordingStatus& record, bool failAtProgress)
        : m_record(record)
        , m_failAtProgress(failAtProgress)
    {
    }

    void showProgress(const std::string& text) override
    {
        // failOnce runs before the text is forwarded, so the text that throws is never recorded.
        failOnce(true);
        m_record.showProgress(text);
    }
    void showStamped(const std::string& message) override
    {
        failOnce(false);
        m_record.showStamped(message);
    }

private:
    void failOnce(bool progress)
    {
        // m_failed limits this to one throw, so the failure message the flow reports afterwards
        // still reaches the record.
        if (progress == m_failAtProgress && !m_failed) {
            m_failed = true;
            throw std::bad_alloc();
        }
    }

    RecordingStatus& m_record;
    const bool m_failAtProgress;
    bool m_failed = false;
};

// The ways the bank file is changed between a successful import and the next one.
enum class BankChange { removed, folder, fifo, deviceLink, readOnly, unreadable };

// Progress texts may be thinned out, but they count upwards and the last one, right before
// the final message, is the full count.
void checkProgressThenFinal(
    const Texts& texts, const std::string& prefix, const std::string& suffix, int count, const std::string& final)
{
    // At least one progress text and the final message are needed. Example: prefix "导入中...合计",
    // suffix "题目" and count 3 require the text before the last to read "导入中...合计3题目".
    QVERIFY(texts.size() >= 2);
    QCOMPARE(texts.back(), final);
    QCOMPARE(texts[texts.size() - 2], prefix + std::to_string(count) + suffix);
    // Starting at 0 makes the first count at least 1. Shown counts must rise strictly, so 1, 3
    // passes and 2, 2 fails.
    int previous = 0;
    // i + 1 < size leaves out the last text, which is the final message and not a count.
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        const std::string& text = texts[i];
        QVERIFY2(text.starts_with(prefix) && text.ends_with(suffix), text.c_str());
        // The count is the part between the prefix and the suffix.
        const int shown = std::stoi(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
        QVERIFY(shown > previous && shown <= count);
        previous = shown;
    }
}

} // namespace

// Lets BankChange serve as a QTest data column.
Q_DECLARE_METATYPE(BankChange)

void TestBankFlows::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_state = std::make_unique<AppState>();
    m_bank = std::make_unique<QuestionTable>(QuestionTable::Layout::Standard);
    m_wrongAnswers = std::make_unique<QuestionTable>(QuestionTable::Layout::Standard);
    m_page = std::make_unique<FakeExamPage>();
    m_status = std::make_unique<RecordingStatus>();

    // What an earlier import and answer left behind.
    m_state->drawPool = {"7", "9"};
    // One old row, a draw pool of 7 and 9, a wrong answer shown on a wrong background, and boxes
    // 1, 3 and 5 ticked.
    m_bank->appendRows({{"1", "old", "old", "old"}});
    m_page->answerText = "×:old";
    m_page->answerBackground = AnswerColour::wrong;
    m_page->tick({1, 3, 5});
}

void TestBankFlows::cleanup()
{
    // Destroyed in the reverse of the order init creates them; the temporary folder, and every
    // bank file in it, goes last.
    m_status.reset();
    m_page.reset();
    m_wrongAnswers.reset();
    m_bank.reset();
    m_state.reset();
    m_dir.reset();
}

QString TestBankFlows::bankPath(const Category& category) const
{
    return bankFilePath(m_dir->path(), category.caption);
}

void TestBankFlows::writeBank(const Category& category, const std::string& bytes)
{
    QVERIFY(writeFileBytes(bankPath(category), bytes));
}

std::string TestBankFlows::bankBytes(const Category& category) const
{
    return fileBytes(bankPath(category));
}

void TestBankFlows::importCategory(const Category& category)
{
    importCategoryBank(category, m_dir->path(), *m_state, *m_bank, *m_wrongAnswers, *m_page, *m_status);
}

void TestBankFlows::checkPageUntouched()
{
    QCOMPARE(m_page->answerText, "×:old"s);
    QCOMPARE(m_page->answerBackground, AnswerColour::wrong);
    for (const int tag : {1, 3, 5})
        QVERIFY(m_page->option(tag).ticked);
    // An import that fails must not start a new draw.
    QCOMPARE(m_page->drawsStarted, 0);
}

void TestBankFlows::checkPageCleared()
{
    QCOMPARE(m_page->answerText, ""s);
    QCOMPARE(m_page->answerBackground, AnswerColour::cleared);
    for (int tag = 1; tag <= optionBoxCount; ++tag)
        QVERIFY(!m_page->option(tag).ticked);
    // A finished import clears every option box and starts exactly one draw.
    QCOMPARE(m_page->drawsStarted, 1);
}

void TestBankFlows::importsBankFile()
{
    writeBank(management, threeLines);
    importCategory(management);

    checkProgressThenFinal(m_status->texts(), "导入中...合计", "题目", 3, stamped(" 导入成功,合计3题目"));
    QCOMPARE(m_bank->rows(), threeRows);
    // The draw pool holds the new row numbers as text, in file order.
    QCOMPARE(m_state->drawPool, (Texts {"1", "2", "3"}));
    checkPageCleared();
}

// The window's thread only swaps the bank in: emptied, then every row at once.
void TestBankFlows::showsTheImportInOneReset()
{
    writeBank(management, threeLines);
    QSignalSpy reset(m_bank.get(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(m_bank.get(), &QAbstractItemModel::rowsInserted);
    importCategory(management);

    // Two resets and no rowsInserted: the old row goes in one reset, and all three new rows arrive
    // in the other.
    QCOMPARE(reset.count(), 2);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(m_bank->rows(), threeRows);
}

void TestBankFlows::stopsWhenFileCannotBeOpened_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("missing file") << false;
    QTest::newRow("folder in its place") << true;
}

// Only a file that is there can lose rows to a save.
void TestBankFlows::stopsWhenFileCannotBeOpened()
{
    QFETCH(bool, folderInItsPlace);
    // A folder at the bank's path fails to open just as a missing file does.
    if (folderInItsPlace)
        QVERIFY(QDir().mkpath(bankPath(management)));
    importCategory(management);

    QCOMPARE(m_status->texts(), Texts {stamped(cannotOpen)});
    QCOMPARE(m_bank->rowCount(), 0);
    QCOMPARE(m_state->drawPool, Texts {});
    // Only something standing at the path sets bankIncomplete; a missing file leaves the flag
    // clear, so a later save may create the file.
    QCOMPARE(m_state->bankIncomplete, folderInItsPlace);
    checkPageUntouched();
}

void TestBankFlows::importsUpToAnEndByte_data()
{
    QTest::addColumn<std::string>("endByte");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rows");
    QTest::addColumn<std::string>("message");

    const std::string cutAt15 = " 导入不完整,文件第15行含结束符,只读取15题目";
    QTest::newRow("nul in the options") << "\0"s << 7 << 15 << cutAt15;
    QTest::newRow("sub in the options") << "\x1A"s << 7 << 15 << cutAt15;
    // As the row names say, column 8 falls right after a lead byte and column 7 before the first
    // option character.
    QTest::newRow("nul after a lead byte") << "\0"s << 8 << 15 << cutAt15;
    QTest::newRow("nul at the line start") << "\0"s << 0 << 14 << " 导入不完整,文件第15行含结束符,只读取14题目"s;
}

// A bank of 29 lines with a byte that ends its text in line 15: the lines before it are
// imported, the import says where it stopped, and a save would not write what is after it.
void TestBankFlows::importsUpToAnEndByte()
{
    QFETCH(std::string, endByte);
    QFETCH(int, column);
    QFETCH(int, rows);
    QFETCH(std::string, message);
    std::string bytes;
    for (int line = 1; line <= 29; ++line) {
        const std::string text = "第" + std::to_string(line) + "题,甲     乙,甲\r\n";
        bytes += line == 15 ? text.substr(0, size_t(column)) + endByte + text.substr(size_t(column)) : text;
    }
    writeBank(management, bytes);

    importCategory(management);
    checkProgressThenFinal(m_status->texts(), "导入中...合计", "题目", rows, stamped(message));
    QCOMPARE(m_bank->rowCount(), rows);
    QCOMPARE(m_bank->row(13), (QuestionRow {"14", "第14题", "甲     乙", "甲"}));
    QCOMPARE(m_state->drawPool.size(), size_t(rows));
    QVERIFY(m_state->bankIncomplete);
    checkPageCleared();

    // The save after a cut import is refused, and the file keeps every byte, including those after
    // the end byte.
    saveCategoryBank(management, m_dir->path(), *m_state, *m_bank, *m_status);
    QCOMPARE(m_status->last(), stamped(keptMessage));
    QCOMPARE(bankBytes(management), bytes);
}

void TestBankFlows::stopsWhenBankGoesBetweenImports_data()
{
    QTest::addColumn<BankChange>("change");
    QTest::newRow("removed") << BankChange::removed;
    QTest::newRow("replaced by a folder") << BankChange::folder;
    QTest::newRow("replaced by a fifo") << BankChange::fifo;
    QTest::newRow("replaced by a link to an endless device") << BankChange::deviceLink;
    QTest::newRow("made read-only") << BankChange::readOnly;
    QTest::newRow("made unreadable") << BankChange::unreadable;
}

// The second import runs as an unprivileged user, for whom permission bits count.
void TestBankFlows::stopsWhenBankGoesBetweenImports()
{
    QFETCH(BankChange, change);
    writeBank(management, threeLines);
    importCategory(management);
    QCOMPARE(m_bank->rows(), threeRows);

    const QString path = bankPath(management);
    // The two permission cases keep the file and change only its mode; every other case deletes it
    // first.
    if (change != BankChange::readOnly && change != BankChange::unreadable)
        QVERIFY(QFile::remove(path));
    switch (change) {
    case BankChange::removed:
        break;
    case BankChange::folder:
        QVERIFY(QDir().mkpath(path));
        break;
    case BankChange::fifo:
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        break;
    case BankChange::deviceLink:
        // A link to /dev/zero gives reads that never end.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case BankChange::readOnly:
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        break;
    case BankChange::unreadable:
        QVERIFY(QFile::setPermissions(path, {}));
        break;
    }
    // Other users may list and enter the folder but not create files in it.
    QVERIFY(QFile::setPermissions(m_dir->path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther));

    const int code = runUnprivileged([this, change] {
        importCategory(management);
        if (m_status->last() != stamped(cannotOpen))
            return 1;
        if (m_bank->rowCount() != 0 || !m_state->drawPool.empty())
            return 2;
        // Every change but removal leaves something at the path, so the flag must be set.
        if (m_state->bankIncomplete != (change != BankChange::removed))
            return 4;
        // Each failed check returns its own code, so the child's exit code shows which one failed.
        return m_page->drawsStarted == 1 ? 0 : 3; // the page as the first import left it
    });
    QCOMPARE(code, 0);
}

void TestBankFlows::endsImportThatCannotFinishAsUnopened_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("failAtProgress");
    // Category 0 fails either on its first progress text while reading or on its success message.
    // Category 5 fails on its message after copying the wrong answers.
    QTest::newRow("out of memory while reading the file") << 0 << true;
    QTest::newRow("out of memory after reading the file") << 0 << false;
    QTest::newRow("out of memory after copying the wrong answers") << 5 << false;
}

// No exception leaves an import: it would end the program from the action thread.
void TestBankFlows::endsImportThatCannotFinishAsUnopened()
{
    QFETCH(int, category);
    QFETCH(bool, failAtProgress);
    writeBank(management, threeLines);
    m_wrongAnswers->appendRows(threeRows);
    FailingStatus status(*m_status, failAtProgress);
    importCategoryBank(
        categories[size_t(category)], m_dir->path(), *m_state, *m_bank, *m_wrongAnswers, *m_page, status);

    // The throw is caught inside the import, which then reports its failure as if the file could
    // not be opened.
    QCOMPARE(m_status->last(), stamped(cannotOpen));
    for (const std::string& text : m_status->texts())
        QVERIFY2(!text.starts_with(stamped(" 导入成功")), text.c_str());
    QVERIFY(m_state->bankIncomplete);
    QCOMPARE(m_bank->rowCount(), 0);
    QCOMPARE(m_state->drawPool, Texts {});
    // A failed import leaves the wrong-answer table as it was.
    QCOMPARE(m_wrongAnswers->rows(), threeRows);
    checkPageUntouched();
}

// A bank of two terabytes (a sparse file takes no room on the disk) cannot be held in memory.
void TestBankFlows::endsImportOfABankTooLargeForTheMemoryAsUnopened()
{
    QFile bank(bankPath(management));
    QVERIFY(bank.open(QIODevice::WriteOnly));
    // 1 << 41 is 2,199,023,255,552 bytes.
    QVERIFY(bank.resize(qint64(1) << 41));
    bank.close();
    importCategory(management);

    QCOMPARE(m_status->last(), stamped(cannotOpen));
    QVERIFY(m_state->bankIncomplete);
    QCOMPARE(m_bank->rowCount(), 0);
    checkPageUntouched();
}

void TestBankFlows::readsBanksEditedOnLinux_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<std::string>("saved");

    // Every encoding and line end variant imports to these rows and saves as the GBK CRLF fixture.
    const Rows rows = {{"1", "第一题：下列哪项正确", "甲     乙     丙", "甲|丙"}, {"2", "第二题", "对     错", "对"}};
    const std::string gbkCrlf = fixtureBytes(QStringLiteral("gbk-crlf.csv"));
    QTest::newRow("gbk with crlf, as the program writes") << QStringLiteral("gbk-crlf.csv") << rows << gbkCrlf;
    QTest::newRow("gbk with lf only") << QStringLiteral("gbk-lf.csv") << rows << gbkCrlf;
    QTest::newRow("utf-8 with lf") << QStringLiteral("utf8-lf.csv") << rows << gbkCrlf;
    QTest::newRow("utf-8 with the mark and crlf") << QStringLiteral("utf8-bom-crlf.csv") << rows << gbkCrlf;
    // A character without a GBK form comes in as "?", and the saved text holds the "?" too.
    QTest::newRow("utf-8 with a character without gbk form")
        << QStringLiteral("utf8-no-gbk-form.csv")
        << Rows {{"1", "第一题：下列哪项正确?", "甲     乙     丙", "甲|丙"}, rows[1]}
        << "第一题：下列哪项正确?,甲     乙     丙,甲|丙\r\n第二题,对     错,对\r\n"s;
    // A lone LF inside a cell stays part of the question, and that fixture saves back unchanged.
    QTest::newRow("gbk with an lf inside a cell")
        << QStringLiteral("gbk-lf-in-cell.csv")
        << Rows {{"1", "第一题：下列哪项\n正确", "甲     乙     丙", "甲|丙"}, rows[1]}
        << fixtureBytes(QStringLiteral("gbk-lf-in-cell.csv"));
}

// A bank edited on Linux is imported as it reads there and saved in the program's own format,
// which imports to the same rows again.
void TestBankFlows::readsBanksEditedOnLinux()
{
    QFETCH(QString, fixture);
    QFETCH(Rows, rows);
    QFETCH(std::string, saved);
    writeBank(management, fixtureBytes(fixture));

    importCategory(management);
    QCOMPARE(m_status->last(), stamped(" 导入成功,合计2题目"));
    QCOMPARE(m_bank->rows(), rows);
    saveCategoryBank(management, m_dir->path(), *m_state, *m_bank, *m_status);
    QCOMPARE(m_status->last(), stamped(" 导出完成...共2个"));
    QCOMPARE(bankBytes(management), saved);
    // Importing the saved file again gives the same rows.
    importCategory(management);
    QCOMPARE(m_bank->rows(), rows);
}

void TestBankFlows::reportsFailureForEmptyText_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::newRow("empty file") << ""s;
    // An end byte at the start leaves empty text. The import then reports failure but still clears
    // the page, unlike a file that could not be opened.
    QTest::newRow("nul first") << "\0q1,o1,a1\r\n"s;
    QTest::newRow("sub first") << "\x1Aq1,o1,a1\r\n"s;
}

void TestBankFlows::reportsFailureForEmptyText()
{
    QFETCH(std::string, bytes);
    writeBank(management, bytes);
    importCategory(management);

    QCOMPARE(m_status->texts(), Texts {stamped(" 导入失败")});
    QCOMPARE(m_bank->rowCount(), 0);
    QCOMPARE(m_state->drawPool, Texts {});
    checkPageCleared();
}

void TestBankFlows::importsWrongAnswers_data()
{
    QTest::addColumn<Rows>("wrongAnswers");
    QTest::addColumn<Texts>("drawPool");
    QTest::addColumn<std::string>("message");

    // The rows are copied as they stand: old numbers 5, 2, 5 and the duplicate row stay. The draw
    // pool numbers them 1 to 3 by position, and no progress text is shown.
    QTest::newRow("old numbers and duplicates kept")
        << Rows {{"5", "q5", "o1     o2", "o2"}, {"2", "q2", "o1", "o1"}, {"5", "q5", "o1     o2", "o2"}}
        << Texts {"1", "2", "3"} << " 导入成功,合计3题目"s;
    QTest::newRow("no wrong answers") << Rows {} << Texts {} << " 导入成功,合计0题目"s;
}

void TestBankFlows::importsWrongAnswers()
{
    QFETCH(Rows, wrongAnswers);
    QFETCH(Texts, drawPool);
    QFETCH(std::string, message);
    m_wrongAnswers->appendRows(wrongAnswers);
    importCategory(wrongAnswerCategory);

    QCOMPARE(m_status->texts(), Texts {stamped(message)});
    QCOMPARE(m_bank->rows(), wrongAnswers);
    QCOMPARE(m_wrongAnswers->rows(), wrongAnswers);
    QCOMPARE(m_state->drawPool, drawPool);
    checkPageCleared();
}

void TestBankFlows::importsFromWorkerThread()
{
    writeBank(management, threeLines);
    // The import runs on a thread other than the one that owns the tables.
    std::unique_ptr<QThread> worker(QThread::create([this] { importCategory(management); }));
    QSignalSpy finished(worker.get(), &QThread::finished);
    worker->start();
    QVERIFY(finished.wait(60'000)); // the tables change on this thread's event loop

    QCOMPARE(m_bank->rows(), threeRows);
    QCOMPARE(m_status->last(), stamped(" 导入成功,合计3题目"));
}

void TestBankFlows::savesBank()
{
    // Drops the old row from init, so only the three rows are saved.
    m_bank->deleteAllRows();
    m_bank->appendRows(threeRows);
    saveCategoryBank(law, m_dir->path(), *m_state, *m_bank, *m_status);

    checkProgressThenFinal(m_status->texts(), "导出中...共", "个", 3, stamped(" 导出完成...共3个"));
    // The number column is not written; the file holds exactly threeLines.
    QCOMPARE(bankBytes(law), threeLines);
    QCOMPARE(m_bank->rows(), threeRows);
}

void TestBankFlows::savesEmptyBankAsEmptyFile()
{
    writeBank(law, threeLines);
    m_bank->deleteAllRows();
    saveCategoryBank(law, m_dir->path(), *m_state, *m_bank, *m_status);

    // With no rows there is no progress text, and the old file is replaced by an empty one.
    QCOMPARE(m_status->texts(), Texts {stamped(" 导出完成...共0个")});
    QCOMPARE(bankBytes(law), ""s);
}

void TestBankFlows::refusesSavingWrongAnswers()
{
    writeBank(law, threeLines);
    m_bank->appendRows({{"2", "q2", "o2", "a2"}});
    // The rows are counted (the old row plus one appended makes 2) before the refusal.
    saveCategoryBank(wrongAnswerCategory, m_dir->path(), *m_state, *m_bank, *m_status);

    checkProgressThenFinal(m_status->texts(), "导出中...共", "个", 2, stamped(" 暂不支持错题导出"));
    // No file is created beside the law bank, and that bank keeps its bytes.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList {QFileInfo(bankPath(law)).fileName()});
    QCOMPARE(bankBytes(law), threeLines);
}

void TestBankFlows::reportsFailedSave_data()
{
    QTest::addColumn<bool>("programDirIsAFile");
    QTest::newRow("program folder is a file") << true;
    QTest::newRow("bank file is a folder") << false;
}

void TestBankFlows::reportsFailedSave()
{
    QFETCH(bool, programDirIsAFile);
    QString programDir = m_dir->path();
    if (programDirIsAFile) {
        // Opening for writing creates a file where the program folder should be, so the bank path
        // lies under a file.
        programDir = m_dir->filePath(QStringLiteral("lunvexa"));
        QFile file(programDir);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(bankPath(law)));
    }
    saveCategoryBank(law, programDir, *m_state, *m_bank, *m_status);

    // The count of 1 is the old row left by init.
    checkProgressThenFinal(m_status->texts(), "导出中...共", "个", 1, stamped(" 导出失败"));
    // Only the file or folder the test made is left; a failed save leaves no other entry.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

void TestBankFlows::reportsSaveThatCannotFinish()
{
    writeBank(law, threeLines);
    m_bank->appendRows({{"2", "q2", "o2", "a2"}});
    // The first progress text throws, so the failure message is the only text recorded.
    FailingStatus status(*m_status, true);
    saveCategoryBank(law, m_dir->path(), *m_state, *m_bank, status);

    QCOMPARE(m_status->texts(), Texts {stamped(" 导出失败")});
    QCOMPARE(bankBytes(law), threeLines);
}

// The refusal holds until an import reads a whole file; the wrong-answer category has no file.
void TestBankFlows::keepsAFileTheImportDidNotReadWhole()
{
    // The end byte ends the text after the first three rows; the copy behind it is never read.
    const std::string cutShort = threeLines + "\x1A" + threeLines;
    writeBank(management, cutShort);
    importCategory(management);
    QCOMPARE(m_bank->rows(), threeRows);
    m_bank->appendRows({{"4", "q4", "o4", "a4"}});
    // A fresh recorder, so front() is the first save's message.
    m_status = std::make_unique<RecordingStatus>();

    saveCategoryBank(management, m_dir->path(), *m_state, *m_bank, *m_status);
    // A save of the wrong-answer category in between still ends in its own refusal, and the
    // management file keeps its bytes.
    saveCategoryBank(wrongAnswerCategory, m_dir->path(), *m_state, *m_bank, *m_status);
    QCOMPARE(m_status->texts().front(), stamped(keptMessage));
    QCOMPARE(m_status->last(), stamped(" 暂不支持错题导出"));
    QCOMPARE(bankBytes(management), cutShort);

    // After a whole file is imported the flag clears. The table again holds threeRows, so the save
    // writes 3.
    writeBank(management, threeLines);
    importCategory(management);
    QVERIFY(!m_state->bankIncomplete);
    saveCategoryBank(management, m_dir->path(), *m_state, *m_bank, *m_status);
    QCOMPARE(m_status->last(), stamped(" 导出完成...共3个"));
}

// The bank of a category that has none yet: the import finds no file, the save makes it.
void TestBankFlows::createsTheFileOfANewCategory()
{
    // The end byte in this bank sets bankIncomplete.
    writeBank(management, "q1,o1,a1\r\n\x1Aq2");
    importCategory(management);
    QVERIFY(m_state->bankIncomplete);
    // Law has no file: the import reports it cannot open it, and since nothing stands at its path
    // the flag is cleared.
    importCategory(law);
    QCOMPARE(m_status->last(), stamped(cannotOpen));
    QVERIFY(!m_state->bankIncomplete);

    m_bank->appendRows(threeRows);
    saveCategoryBank(law, m_dir->path(), *m_state, *m_bank, *m_status);
    QCOMPARE(m_status->last(), stamped(" 导出完成...共3个"));
    QCOMPARE(bankBytes(law), threeLines);
}

QTEST_GUILESS_MAIN(TestBankFlows)
#include "TestBankFlows.moc"
