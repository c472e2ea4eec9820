#include "ChildProcess.h"
#include "FileBytes.h"
#include "GbkPrinting.h"
#include "Unprivileged.h"

#include "bank/BankFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace lunvexa;

using namespace std::string_literals;

// Each test starts from a folder of its own holding the bank "bank.csv" with an old text.
class TestBankFileWriter final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void replacementKeepsPermissionsAndLeavesNoTemporaryFile();
    void writesPiecesInOrder();
    void replacesTheFileRatherThanRewritingIt();
    void replacesTheTargetOfALink();
    void removesLeftoversOfKilledSaves();
    void failedWriteInReadOnlyFolderKeepsOldFile();
    void failedWriteUnderAFileReportsFailure();
    void failedWriteLeavesNoTemporaryFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestBankFileWriter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("bank.csv"));
    QVERIFY(writeFileBytes(m_path, "old,old,old\r\n"));
}

void TestBankFileWriter::cleanup()
{
    m_dir.reset();
}

void TestBankFileWriter::replacementKeepsPermissionsAndLeavesNoTemporaryFile()
{
    const QFileDevice::Permissions permissions
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(m_path, permissions));

    QVERIFY(writeBankFile(m_path, "q1,o1,a1\r\n"));
    QCOMPARE(fileBytes(m_path), "q1,o1,a1\r\n"s);
    // The "user" bits repeat the owner's for the owner; compare the stored bits only.
    const QFileDevice::Permissions userBits = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    QCOMPARE(QFile::permissions(m_path) & ~userBits, permissions);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList {QStringLiteral("bank.csv")});
}

// A link to the bank made before a save still holds the old bytes: the save wrote a new file
// and renamed it over the bank instead of rewriting the bank in place.
void TestBankFileWriter::replacesTheFileRatherThanRewritingIt()
{
    const QString link = m_dir->filePath(QStringLiteral("hard-link.csv"));
    QVERIFY(::link(QFile::encodeName(m_path).constData(), QFile::encodeName(link).constData()) == 0);

    QVERIFY(writeBankFile(m_path, "q1,o1,a1\r\n"));
    QCOMPARE(fileBytes(m_path), "q1,o1,a1\r\n"s);
    QCOMPARE(fileBytes(link), "old,old,old\r\n"s);
}

void TestBankFileWriter::replacesTheTargetOfALink()
{
    const QString target = m_dir->filePath(QStringLiteral("target.csv"));
    QVERIFY(QFile::rename(m_path, target));
    QVERIFY(QFile::link(target, m_path));

    QVERIFY(writeBankFile(m_path, "q1,o1,a1\r\n"));
    QVERIFY(QFileInfo(m_path).isSymLink());
    QCOMPARE(fileBytes(target), "q1,o1,a1\r\n"s);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::System),
        (QStringList {QStringLiteral("bank.csv"), QStringLiteral("target.csv")}));
}

// A save killed before its rename leaves its complete temporary file; the next save removes it,
// and nothing else.
void TestBankFileWriter::removesLeftoversOfKilledSaves()
{
    const QStringList kept
        = {QStringLiteral("bank.csv"), QStringLiteral("bank.csv.backup"), QStringLiteral("bank.csv.lunvexa-Ab12C"),
            QStringLiteral("bank.csv.lunvexa-Ab12Cde"), QStringLiteral("other.csv.lunvexa-Ab12Cd")};
    for (const QString& name :
        kept + QStringList {QStringLiteral("bank.csv.lunvexa-Ab12Cd"), QStringLiteral("bank.csv.lunvexa-XYZ789")})
        QVERIFY(writeFileBytes(m_dir->filePath(name), "old,old,old\r\n"));

    QVERIFY(writeBankFile(m_path, "q1,o1,a1\r\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files, QDir::Name), kept);
    QCOMPARE(fileBytes(m_dir->filePath(QStringLiteral("bank.csv.backup"))), "old,old,old\r\n"s);
}

// The save must replace the file, not rewrite it in place: an unprivileged user may write the
// file but not create one beside it, so the save fails and the old file stays.
void TestBankFileWriter::failedWriteInReadOnlyFolderKeepsOldFile()
{
    const QString folder = m_dir->path();
    QVERIFY(QFile::setPermissions(m_path, QFileDevice::Permissions(0x6666))); // rw for everyone
    QVERIFY(QFile::setPermissions(folder, folderForEveryone & ~QFileDevice::WriteOwner));
    const auto restore = qScopeGuard([&folder] { QFile::setPermissions(folder, folderForEveryone); });

    const int code = runUnprivileged([this, &folder] {
        if (writeBankFile(m_path, "q1,o1,a1\r\n"))
            return 1;
        if (fileBytes(m_path) != "old,old,old\r\n")
            return 2;
        return QDir(folder).entryList(QDir::Files) == QStringList {QStringLiteral("bank.csv")} ? 0 : 3;
    });
    QCOMPARE(code, 0);
}

void TestBankFileWriter::failedWriteUnderAFileReportsFailure()
{
    QVERIFY(!writeBankFile(m_path + QStringLiteral("/bank.csv"), "q1,o1,a1\r\n"));
    QCOMPARE(fileBytes(m_path), "old,old,old\r\n"s);
}

// More pieces than one gathered write takes, some of them empty.
void TestBankFileWriter::writesPiecesInOrder()
{
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i)
        texts.push_back(i % 7 == 0 ? std::string() : std::to_string(i) + (i % 2 ? "," : "\r\n"));
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());
    std::string joined;
    for (const std::string& text : texts)
        joined += text;

    QVERIFY(writeBankFile(m_path, pieces));
    QCOMPARE(fileBytes(m_path), joined);
}

// The temporary file exists and takes part of the text, then a write fails: it goes again.
void TestBankFileWriter::failedWriteLeavesNoTemporaryFile()
{
    const auto limitFileSize = [] {
        const rlimit limit {64, 64};
        return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    const std::string text = QByteArray("q1,o1,a1\r\n").repeated(100).toStdString();

    const int code = runInChild(limitFileSize, [this, &text] { return writeBankFile(m_path, text) ? 1 : 0; });
    QCOMPARE(code, 0);
    QCOMPARE(fileBytes(m_path), "old,old,old\r\n"s);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("bank.csv")});
}

QTEST_GUILESS_MAIN(TestBankFileWriter)
#include "TestBankFileWriter.moc"
