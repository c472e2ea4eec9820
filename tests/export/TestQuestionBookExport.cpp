/*
 * Tests the question book export front end: choosing a format from a path's extension, and writing
 * a 30-row book over an existing file as PDF, XLSX or CSV. For each format test, init makes a
 * fresh temporary folder and a new book, and placeOldFile puts a file with known bytes in it. A
 * successful export must replace that file with one starting with the format's signature and
 * report every progress step in turn. A cancelled or failing export must leave exactly the old
 * file and nothing beside it. The failures come from a missing parent folder, a folder without
 * write permission, and a child process whose file size limit cuts writes short.
 */
#include "ChildProcess.h"
#include "FileBytes.h"
#include "GbkPrinting.h"
#include "Unprivileged.h"

#include "export/QuestionBook.h"
#include "export/QuestionBookExport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

using namespace lunvexa;

Q_DECLARE_METATYPE(lunvexa::ExportFormat)
Q_DECLARE_METATYPE(std::optional<lunvexa::ExportFormat>)

namespace QTest {
// Lets QCOMPARE print an ExportResult by name; the names are indexed by the enum's integer value,
// so their order follows the enumerators.
template <> char* toString(const lunvexa::ExportResult& result)
{
    static constexpr const char* names[] = {"written", "cancelled", "failed"};
    return qstrdup(names[static_cast<int>(result)]);
}
} // namespace QTest

// Each test of a format starts from a folder of its own holding "book.<extension>" with an old
// text, and a book of a few rows.
class TestQuestionBookExport final : public QObject
{
    Q_OBJECT

private slots:
    void choosesTheFormatByExtension_data();
    void choosesTheFormatByExtension();
    void init();
    void cleanup();
    void replacesTheFileAndCountsItsSteps_data();
    void replacesTheFileAndCountsItsSteps();
    void failsWithoutAFolderToWriteIn_data();
    void failsWithoutAFolderToWriteIn();
    void failsInAFolderThatCannotBeWritten_data();
    void failsInAFolderThatCannotBeWritten();
    void keepsTheOldFileWhenCancelled_data();
    void keepsTheOldFileWhenCancelled();
    void keepsTheOldFileWhenAWriteFails_data();
    void keepsTheOldFileWhenAWriteFails();

private:
    static void addFormats();
    void placeOldFile(ExportFormat format);
    bool onlyTheOldFileIsThere() const;

    // Recreated in init and destroyed in cleanup, so every test row starts with an empty folder,
    // and the folder is removed after the row.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The old file's path, set by placeOldFile and used as the export target.
    QString m_path;
    // Rebuilt by init with bookRows rows, each counted wrong twice.
    QuestionBook m_book;
};

namespace {

constexpr int bookRows = 30;
const std::string oldText = "old";

// An unlisted format gives an empty extension, which would make placeOldFile's name end in a bare
// dot.
QString extensionOf(ExportFormat format)
{
    static const std::pair<ExportFormat, QString> extensions[] = {
        {ExportFormat::pdf, QStringLiteral("pdf")},
        {ExportFormat::xlsx, QStringLiteral("xlsx")},
        {ExportFormat::csv, QStringLiteral("csv")},
    };
    for (const auto& [each, extension] : extensions) {
        if (each == format)
            return extension;
    }
    return {};
}

} // namespace

// Only the last suffix decides, and case is ignored. A bare name, a trailing dot or a trailing
// separator yields no format, and so does the older xls suffix.
void TestQuestionBookExport::choosesTheFormatByExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<std::optional<ExportFormat>>("format");

    const std::optional<ExportFormat> none;
    QTest::newRow("pdf") << QStringLiteral("/home/用户/错题本.pdf") << std::optional(ExportFormat::pdf);
    QTest::newRow("xlsx") << QStringLiteral("错题本.xlsx") << std::optional(ExportFormat::xlsx);
    QTest::newRow("csv") << QStringLiteral("错题本.csv") << std::optional(ExportFormat::csv);
    QTest::newRow("capitals") << QStringLiteral("BOOK.PDF") << std::optional(ExportFormat::pdf);
    QTest::newRow("mixed case") << QStringLiteral("book.XlSx") << std::optional(ExportFormat::xlsx);
    QTest::newRow("last extension counts") << QStringLiteral("book.pdf.csv") << std::optional(ExportFormat::csv);
    QTest::newRow("another extension") << QStringLiteral("book.pdf.txt") << none;
    QTest::newRow("the old spreadsheet format") << QStringLiteral("book.xls") << none;
    QTest::newRow("no extension") << QStringLiteral("pdf") << none;
    QTest::newRow("a dot at the end") << QStringLiteral("book.") << none;
    QTest::newRow("a folder named like a file") << QStringLiteral("/tmp/book.pdf/") << none;
}

void TestQuestionBookExport::choosesTheFormatByExtension()
{
    QFETCH(QString, path);
    QFETCH(std::optional<ExportFormat>, format);

    QCOMPARE(exportFormatForPath(path), format);
}

// Shared by every format-driven test: one row per format, with the bytes its file begins with. For
// CSV these are the byte order mark and the first header cell.
void TestQuestionBookExport::addFormats()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QByteArray>("start"); // of a file written in the format

    QTest::newRow("pdf") << ExportFormat::pdf << QByteArray("%PDF-");
    QTest::newRow("xlsx") << ExportFormat::xlsx << QByteArray("PK\x03\x04");
    QTest::newRow("csv") << ExportFormat::csv << QByteArray("\xEF\xBB\xBF") + QStringLiteral("题干,").toUtf8();
}

void TestQuestionBookExport::init()
{
    // A new folder per test, so the entry-list checks see only this test's files.
    m_dir = std::make_unique<QTemporaryDir>();
    Rows rows;
    for (int i = 1; i <= bookRows; ++i)
        rows.push_back({std::to_string(i), "第" + std::to_string(i) + "题：灭火的基本方法", "冷却     隔离", "隔离"});
    m_book = {QStringLiteral("已答错题"), QDate(2026, 12, 12), RowStore(rows), std::vector<long long>(bookRows, 2)};
}

void TestQuestionBookExport::cleanup()
{
    m_dir.reset();
}

void TestQuestionBookExport::placeOldFile(ExportFormat format)
{
    // The file gets its format's own extension, as a user's chosen path would.
    m_path = m_dir->filePath(QStringLiteral("book.") + extensionOf(format));
    QVERIFY(writeFileBytes(m_path, oldText));
}

bool TestQuestionBookExport::onlyTheOldFileIsThere() const
{
    // True only when the old bytes are intact and the folder, hidden files included, holds that
    // one file. A temporary file left behind by an aborted export therefore fails the check.
    return fileBytes(m_path) == oldText
        && QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden) == QStringList {QFileInfo(m_path).fileName()};
}

void TestQuestionBookExport::replacesTheFileAndCountsItsSteps_data()
{
    addFormats();
}

// A PDF lays out every row, then draws it: twice the steps.
void TestQuestionBookExport::replacesTheFileAndCountsItsSteps()
{
    QFETCH(ExportFormat, format);
    QFETCH(QByteArray, start);
    placeOldFile(format);

    std::vector<std::pair<long long, long long>> steps;
    ExportProgress progress;
    progress.report = [&steps](long long done, long long total) { steps.emplace_back(done, total); };
    QCOMPARE(exportQuestionBook(m_book, m_path, format, progress), ExportResult::written);

    QVERIFY(QByteArray::fromStdString(fileBytes(m_path)).startsWith(start));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {QFileInfo(m_path).fileName()});
    // For 30 rows a PDF must report steps 1 to 60, each out of 60; the other formats report 1 to
    // 30, each out of 30.
    const long long total = format == ExportFormat::pdf ? 2 * bookRows : bookRows;
    std::vector<std::pair<long long, long long>> expected;
    for (long long done = 1; done <= total; ++done)
        expected.emplace_back(done, total);
    QCOMPARE(steps, expected);
}

void TestQuestionBookExport::failsWithoutAFolderToWriteIn_data()
{
    addFormats();
}

void TestQuestionBookExport::failsWithoutAFolderToWriteIn()
{
    QFETCH(ExportFormat, format);
    placeOldFile(format);

    // Two parents that cannot be used: a folder that does not exist, and a path under the old
    // file, which is a regular file.
    const QString missing = m_dir->filePath(QStringLiteral("missing/book.") + extensionOf(format));
    QCOMPARE(exportQuestionBook(m_book, missing, format), ExportResult::failed);
    const QString underAFile = m_path + QStringLiteral("/book.") + extensionOf(format);
    QCOMPARE(exportQuestionBook(m_book, underAFile, format), ExportResult::failed);
    QVERIFY(onlyTheOldFileIsThere());
}

void TestQuestionBookExport::failsInAFolderThatCannotBeWritten_data()
{
    addFormats();
}

// Run by a user who may read the folder but not write in it.
void TestQuestionBookExport::failsInAFolderThatCannotBeWritten()
{
    QFETCH(ExportFormat, format);
    placeOldFile(format);

    const QString folder = m_dir->path();
    // Clears the owner's write bit; the guard restores the permissions so that cleanup can delete
    // the folder even if a check fails.
    QVERIFY(QFile::setPermissions(folder, folderForEveryone & ~QFileDevice::WriteOwner));
    const auto restore = qScopeGuard([&folder] { QFile::setPermissions(folder, folderForEveryone); });
    // The return codes tell the two failures apart: 1 when the export did not fail, 2 when the
    // folder changed; 0 means both checks held.
    const int code = runUnprivileged([this, format] {
        if (exportQuestionBook(m_book, m_path, format) != ExportResult::failed)
            return 1;
        return onlyTheOldFileIsThere() ? 0 : 2;
    });
    QCOMPARE(code, 0);
}

void TestQuestionBookExport::keepsTheOldFileWhenCancelled_data()
{
    addFormats();
}

// Cancelled part way, after the second step.
void TestQuestionBookExport::keepsTheOldFileWhenCancelled()
{
    QFETCH(ExportFormat, format);
    placeOldFile(format);

    // Raised from inside the progress callback, so the export sees it right after it reports step
    // 2.
    std::atomic<bool> cancel = false;
    long long lastStep = 0;
    ExportProgress progress;
    progress.cancel = &cancel;
    progress.report = [&](long long done, long long) {
        lastStep = done;
        // Becomes true only at step 2; lastStep then proves that no step 3 was reported.
        cancel = done == 2;
    };
    QCOMPARE(exportQuestionBook(m_book, m_path, format, progress), ExportResult::cancelled);
    QCOMPARE(lastStep, 2);
    QVERIFY(onlyTheOldFileIsThere());
}

void TestQuestionBookExport::keepsTheOldFileWhenAWriteFails_data()
{
    addFormats();
}

// Files of the child may not grow beyond a kilobyte: the export's writes fail part way.
void TestQuestionBookExport::keepsTheOldFileWhenAWriteFails()
{
    QFETCH(ExportFormat, format);
    placeOldFile(format);

    const auto limitFileSize = [] {
        // The soft and hard limits are both 1024 bytes, so the child cannot raise its limit again.
        const rlimit limit {1024, 1024};
        // SIGXFSZ is ignored first; an oversized write then fails with an error instead of killing
        // the child, and the export can report failed.
        return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    // The limit applies only to the child, so the parent process keeps normal writes. The return
    // codes are the same 0, 1 and 2 as in the previous test.
    const int code = runInChild(limitFileSize, [this, format] {
        if (exportQuestionBook(m_book, m_path, format) != ExportResult::failed)
            return 1;
        return onlyTheOldFileIsThere() ? 0 : 2;
    });
    QCOMPARE(code, 0);
}

QTEST_MAIN(TestQuestionBookExport)
#include "TestQuestionBookExport.moc"
