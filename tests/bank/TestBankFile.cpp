/*
 * Tests for reading bank files into rows and for writing rows back as bytes. Each test writes raw
 * bytes to one fixture file in a shared temporary folder, loads it with loadBank or readBankFile,
 * and compares the rows it gets through a RowStore with expected QuestionRow values. Round-trip
 * tests then save with BankFileBytes and writeBankFile and compare the file's bytes. The
 * data-driven slots rely on QtTest calling each _data function first to fill the table that QFETCH
 * reads. Several tests use the progress callback as a hook that rewrites or replaces the file
 * during the read, to check which outcome the reader reports.
 */
#include "FileBytes.h"
#include "GbkPrinting.h"
#include "StoreRows.h"
#include "Unprivileged.h"

#include "bank/BankFileReader.h"
#include "bank/BankFileText.h"
#include "bank/BankFileWriter.h"
#include "bank/RowStore.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>
#include <random>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

using namespace lunvexa;

using namespace std::string_literals;

// Lets BankRead serve as a column type in refusesFilesItCannotOpen_data and be read back with
// QFETCH.
Q_DECLARE_METATYPE(BankRead)

// Bank files read line by line and their rows written back as text: the reader, the line and
// cell format, and the round trip through both (the replace step has its own test).
class TestBankFile final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once, before every other slot, so the permission change it makes holds for
    // all of them.
    void initTestCase();
    void endsTextAtControlBytes_data();
    void endsTextAtControlBytes();
    void readsRows_data();
    void readsRows();
    void countsLinesAsProgress();
    void refusesFilesItCannotOpen_data();
    void refusesFilesItCannotOpen();
    void refusesReadOnlyFile();
    void noticesRewriteWhileRead_data();
    void noticesRewriteWhileRead();
    void noticesRewriteThatSetsTheModificationTimeBack();
    void readsAgainWhenRewrittenWhileRead_data();
    void readsAgainWhenRewrittenWhileRead();
    void givesUpWhenRewrittenOnEveryRead();
    void takesAFileStampedAheadOfTheFileClock();
    void readsFiftyMegabytesOnOneLine();
    void readsAMillionEmptyLines();
    void reservesRowsWithinTheFileSize();
    void keepsBytesThatAreNotGbk_data();
    void keepsBytesThatAreNotGbk();
    void settlesLeadByteAtTheEnd();
    void writesRows_data();
    void writesRows();
    void writesUnchangedLinesFromTheBytesRead();

private:
    // Every call writes the same file name, so each fixture replaces the one before it.
    QString writeFixture(const std::string& bytes);
    // Lives as long as the test object, so fixtures and the permissions set in initTestCase last
    // across all slots.
    QTemporaryDir m_dir;
};

namespace {

// Aggregate initialisation is positional, so the arguments must follow QuestionRow's member order;
// the expected rows here give the row number first, then question, options and answer.
QuestionRow row(std::string number, std::string question, std::string options, std::string answer)
{
    return {std::move(number), std::move(question), std::move(options), std::move(answer)};
}

// The text and lines of a bank file that was read; nothing when it was missing or could not be read.
std::shared_ptr<const ImportedBank> bankRead(
    const QString& path, const ProgressCallback& progress = {}, size_t blockSize = defaultBlockSize)
{
    // Every outcome other than read, such as missing, cannotOpen or changed, gives a null bank, so
    // callers only need a null check.
    BankLoad load = loadBank(path, progress, blockSize);
    return load.outcome == BankRead::read ? load.bank : nullptr;
}

Rows rowsOf(const std::shared_ptr<const ImportedBank>& bank)
{
    // The qualified call reaches the rowsOf that takes a RowStore, not this overload. A null bank
    // gives no rows, so a refused file compares equal to an empty one.
    return bank ? ::rowsOf(RowStore(bank)) : Rows {};
}

// The rows of a bank file that was read; nothing when it was missing or could not be read.
std::optional<Rows> rowsRead(
    const QString& path, const ProgressCallback& progress = {}, size_t blockSize = defaultBlockSize)
{
    // Unlike rowsOf, this keeps a failed read (nullopt) apart from an empty file (an empty Rows).
    const std::shared_ptr<const ImportedBank> bank = bankRead(path, progress, blockSize);
    if (!bank)
        return std::nullopt;
    return rowsOf(bank);
}

// The bank file written back as the save writes it.
std::string savedText(const std::shared_ptr<const ImportedBank>& bank)
{
    // Builds the bytes the same way a save does, from the store's pieces, and joins them into one
    // string.
    return BankFileBytes(RowStore(bank)).text();
}

std::string utf8(std::u8string_view text)
{
    // Copies the char8_t units byte for byte, so u8 literals can be used as fixture bytes.
    return {text.begin(), text.end()};
}

std::string repeated(std::string_view piece, size_t count)
{
    std::string text;
    // Reserving once avoids repeated growth when this builds the 50 MB and two-million-byte
    // fixtures.
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Lines of random bytes that are mostly not valid GBK, yet each line has its three fields:
// a byte of 0x80 or above takes any byte but 0x00 after it, also ",", CR, LF, 0x1A and 0x7F.
std::string randomNonGbkLines(int lineCount)
{
    // A fixed seed gives the same lines on every run, so a failure can be reproduced.
    std::mt19937 random(20261212);
    // Returns a value from 0 to bound - 1; the modulo bias does not matter for test data.
    auto below = [&random](unsigned bound) { return static_cast<unsigned>(random() % bound); };
    // Starting with a full line also means text.back() is valid the first time it is read below.
    std::string text = "\xFF\xFF,\x80\x80,\xFE\x01\r\n"; // 0xFF is never UTF-8
    for (int line = 0; line < lineCount; ++line) {
        for (int field = 0; field < 3; ++field) {
            // Each field gets 0 to 11 units, so empty fields occur as well.
            const unsigned units = below(12);
            for (unsigned unit = 0; unit < units; ++unit) {
                if (below(2) == 0) {
                    // A lead byte from 0x80 to 0xFF followed by any trail byte from 0x01 to 0xFF;
                    // 1 + below(0xFF) never gives 0x00.
                    text += static_cast<char>(0x80 + below(0x80));
                    text += static_cast<char>(1 + below(0xFF));
                    continue;
                }
                // Single bytes run from 0x01 to 0x7F. A comma would add a field and 0x1A would end
                // the text, so both are dropped.
                const char single = static_cast<char>(1 + below(0x7F));
                // An LF directly after a CR would make a line end inside a field. It is skipped
                // whenever the previous byte is CR, even when that CR was a trail byte.
                const bool crlf = single == '\n' && text.back() == '\r';
                if (single != ',' && single != '\x1A' && !crlf)
                    text += single;
            }
            // The fields are joined by two commas and the line ends with CRLF, so every line has
            // exactly three fields.
            text += field < 2 ? "," : "\r\n";
        }
    }
    return text;
}

} // namespace

void TestBankFile::initTestCase()
{
    // The checks that run as an unprivileged user must reach the fixtures.
    QVERIFY(QFile::setPermissions(m_dir.path(), folderForEveryone));
}

QString TestBankFile::writeFixture(const std::string& bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("fixture.csv"));
    QFile::remove(path); // a test may have left it read-only
    // QVERIFY can only return from a void function and this one returns a path, so a failed write
    // stops the whole run instead.
    if (!writeFileBytes(path, bytes))
        qFatal("cannot write the fixture");
    return path;
}

void TestBankFile::endsTextAtControlBytes_data()
{
    QTest::addColumn<std::string>("content");
    QTest::addColumn<std::string>("text");

    // The text is cut before the first NUL or SUB (0x1A). A SUB right after a lead byte is that
    // byte's trail and is kept. A lead byte just before a NUL goes with it, and a lone lead byte
    // at the very end is kept.
    QTest::newRow("no control byte") << "q,o,a\r\n"s
                                     << "q,o,a\r\n"s;
    QTest::newRow("nul") << "q,o\0a\r\n"s
                         << "q,o"s;
    QTest::newRow("sub") << "q,o\x1A"
                            "a\r\n"s
                         << "q,o"s;
    QTest::newRow("nul first") << "\0q"s
                               << ""s;
    QTest::newRow("sub as trail byte is kept") << "\xB0\x1A"
                                                  "q\x1A"s
                                               << "\xB0\x1A"
                                                  "q"s;
    QTest::newRow("lead byte before nul is dropped") << "q\xB0\0a"s
                                                     << "q"s;
    QTest::newRow("lone lead byte at the end is kept") << "q\xB0"s
                                                       << "q\xB0"s;
}

void TestBankFile::endsTextAtControlBytes()
{
    QFETCH(std::string, content);
    QFETCH(std::string, text);
    // Compares the byte text that bankText keeps from the raw content.
    QCOMPARE(std::string(bankText(content)), text);
}

void TestBankFile::readsRows_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("blockSize");
    // The 1-based line at which the text was cut short, or 0 when nothing was cut.
    QTest::addColumn<int>("cutAtLine");

    struct Fixture
    {
        const char* name;
        std::string bytes;
        Rows rows;
        int cutAtLine = 0;
    };
    // Rows are numbered by line, empty lines included: "empty line in the middle" gives rows 1, {}
    // and 3. Only the first three fields are kept. With CRLF lines, a lone LF stays inside a cell.
    // A comma or CRLF after a lead byte is its trail, so "comma as trail byte" shifts o1 into the
    // question. UTF-8 characters with no GBK form become "?". A file whose UTF-8 breaks anywhere
    // is read as raw bytes throughout, even the lines before the break.
    const std::vector<Fixture> fixtures = {
        {"crlf at the end", "q1,o1,a1\r\nq2,o2,a2\r\n", {row("1", "q1", "o1", "a1"), row("2", "q2", "o2", "a2")}},
        {"no crlf at the end", "q1,o1,a1\r\nq2,o2,a2", {row("1", "q1", "o1", "a1"), row("2", "q2", "o2", "a2")}},
        {"empty line in the middle", "q1,o1,a1\r\n\r\nq3,o3,a3\r\n",
            {row("1", "q1", "o1", "a1"), {}, row("3", "q3", "o3", "a3")}},
        {"two crlf at the end", "q1,o1,a1\r\n\r\n", {row("1", "q1", "o1", "a1"), {}}},
        {"only crlf", "\r\n", {{}}},
        {"empty file", "", {}},
        {"nul first", "\0q1,o1,a1\r\n"s, {}, 1},
        {"sub first", "\x1Aq1,o1,a1\r\n", {}, 1},
        {"only a sub", "\x1A", {}},
        {"nul inside a line", "q1,o1,a1\r\nq2,o\0,a2\r\nq3\r\n"s, {row("1", "q1", "o1", "a1"), row("2", "q2", "o", "")},
            2},
        {"nul at a line start", "q1,o1,a1\r\n\0q2,o2,a2\r\n"s, {row("1", "q1", "o1", "a1")}, 2},
        {"nul as the last byte", "q1,o1,a1\r\n\0"s, {row("1", "q1", "o1", "a1")}, 2},
        {"sub as the last byte", "q1,o1,a1\r\n\x1A", {row("1", "q1", "o1", "a1")}},
        {"sub as the last byte of a line", "q1,o1,a1\x1A", {row("1", "q1", "o1", "a1")}},
        {"two subs at the end", "q1,o1,a1\r\n\x1A\x1A", {row("1", "q1", "o1", "a1")}, 2},
        {"lead byte before nul", "q1,o1,a1\r\nq2\xB0\0,o2\r\n"s, {row("1", "q1", "o1", "a1"), row("2", "q2", "", "")},
            2},
        {"trailing comma", "q1,o1,\r\n", {row("1", "q1", "o1", "")}},
        {"leading comma", ",o1,a1\r\n", {row("1", "", "o1", "a1")}},
        {"five fields", "q1,o1,a1,x,y\r\n", {row("1", "q1", "o1", "a1")}},
        {"no comma", "q1 o1 a1\r\n", {row("1", "q1 o1 a1", "", "")}},
        {"lf only lines", "q1,o1,a1\nq2,o2,a2\nq3\n",
            {row("1", "q1", "o1", "a1"), row("2", "q2", "o2", "a2"), row("3", "q3", "", "")}},
        {"lf lines keep a lone cr", "q1\r,o1,a1\nq2\n", {row("1", "q1\r", "o1", "a1"), row("2", "q2", "", "")}},
        {"lf inside a cell of crlf lines", "q1,o1\nmore,a1\r\nq2,o2,a2\r\n",
            {row("1", "q1", "o1\nmore", "a1"), row("2", "q2", "o2", "a2")}},
        {"lf as trail byte", "q1\x81\nq2,o2\n", {row("1", "q1\x81\nq2", "o2", "")}},
        {"lf after the end of the text", "q1,o1,a1\r\0\n"s, {row("1", "q1", "o1", "a1\r")}, 1},
        {"lf lines cut at a nul", "q1,o1,a1\nq2\nq3\0\n"s,
            {row("1", "q1", "o1", "a1"), row("2", "q2", "", ""), row("3", "q3", "", "")}, 3},
        {"utf-8 with lf", utf8(u8"第一题,甲     乙,甲\n第二题,丙     丁,丁\n"),
            {row("1", "第一题", "甲     乙", "甲"), row("2", "第二题", "丙     丁", "丁")}},
        {"utf-8 with the mark", utf8(u8"\uFEFF第一题,甲,甲\r\n"), {row("1", "第一题", "甲", "甲")}},
        {"only the mark", utf8(u8"\uFEFF"), {}},
        {"mark before ascii", "\xEF\xBB\xBFq1,o1,a1\r\n", {row("1", "q1", "o1", "a1")}},
        {"utf-8 without gbk form", utf8(u8"题😀,o\u00A0,a\n"), {row("1", "题?", "o?", "a")}},
        {"utf-8 up to a nul", utf8(u8"题,o,a\r\n") + "\0\xB0"s, {row("1", "题", "o", "a")}, 2},
        {"utf-8 with a sub as the last byte", utf8(u8"题,o,a\r\n\x1A"), {row("1", "题", "o", "a")}},
        {"utf-8 cut off at the end is gbk", utf8(u8"题题,o,a") + "\xE9\xA2",
            {row("1", "\xE9\xA2\x98\xE9\xA2\x98", "o", "a\xE9\xA2")}},
        {"invalid utf-8 late in the file is gbk", utf8(u8"题题,o,a\r\n") + "q2\xB0\xA1,o2,a2\r\n",
            {row("1", "\xE9\xA2\x98\xE9\xA2\x98", "o", "a"), row("2", "q2\xB0\xA1", "o2", "a2")}},
        {"duplicates", "q1,o1,a1\r\nq1,o1,a1\r\n", {row("1", "q1", "o1", "a1"), row("2", "q1", "o1", "a1")}},
        {"gbk text", "第一题,甲     乙     丙,甲|丙\r\n", {row("1", "第一题", "甲     乙     丙", "甲|丙")}},
        {"comma as trail byte", "q1\x81,o1,a1\r\n", {row("1", "q1\x81,o1", "a1", "")}},
        {"crlf after lead byte", "q1\x81\r\nq2,o2\r\n", {row("1", "q1\x81\r\nq2", "o2", "")}},
        {"lone lead byte at the end", "q1,o1,a1\xB0", {row("1", "q1", "o1", "a1\xB0")}},
        {"line longer than a block", std::string(5000, 'q') + ",o1,a1\r\nq2\r\n",
            {row("1", std::string(5000, 'q'), "o1", "a1"), row("2", "q2", "", "")}},
    };
    // Small blocks cut lines, line ends and double-byte characters at every place.
    for (const int blockSize : {int(defaultBlockSize), 1, 2, 3, 7}) {
        // Each fixture runs at five block sizes, and the block size is put in the row name to keep
        // row names unique.
        for (const auto& [name, bytes, rows, cutAtLine] : fixtures)
            QTest::addRow("%s, blocks of %d", name, blockSize) << bytes << rows << blockSize << cutAtLine;
    }
}

void TestBankFile::readsRows()
{
    QFETCH(std::string, bytes);
    QFETCH(Rows, rows);
    QFETCH(int, blockSize);
    QFETCH(int, cutAtLine);
    // Every fixture, including those cut at a NUL, is expected to read; a cut shows up only in
    // cutAtLine.
    const BankLoad load = loadBank(writeFixture(bytes), {}, size_t(blockSize));
    QCOMPARE(load.outcome, BankRead::read);
    QCOMPARE(rowsOf(load.bank), rows);
    QCOMPARE(load.cutAtLine, cutAtLine);
}

void TestBankFile::countsLinesAsProgress()
{
    std::vector<long long> counts;
    const QString path = writeFixture("q1\r\nq2\r\nq3\r\n");
    const std::optional<Rows> read = rowsRead(
        path, [&counts](long long count) { counts.push_back(count); }, 4);
    QVERIFY(read);
    QVERIFY(!counts.empty());
    // A file written just now is read again, counting from its first line.
    QVERIFY(std::is_sorted(std::find(counts.rbegin(), counts.rend(), 1).base() - 1, counts.end()));
    // The final report is the total, three lines.
    QCOMPARE(counts.back(), 3);
}

void TestBankFile::refusesFilesItCannotOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<BankRead>("outcome");
    QTest::newRow("missing file") << QStringLiteral("missing.csv") << BankRead::missing;
    // A link whose target is missing counts as missing, not as a file that cannot be opened.
    QTest::newRow("link to nothing") << QStringLiteral("dangling.csv") << BankRead::missing;
    // A path that goes through a plain file, as if it were a folder, exists in no form but still
    // counts as cannotOpen.
    QTest::newRow("under a file") << QStringLiteral("plain.csv/bank.csv") << BankRead::cannotOpen;
    QTest::newRow("folder") << QStringLiteral("folder.csv") << BankRead::cannotOpen;
    QTest::newRow("fifo") << QStringLiteral("fifo.csv") << BankRead::cannotOpen;
    QTest::newRow("link to an endless device") << QStringLiteral("zero.csv") << BankRead::cannotOpen;
    QTest::newRow("device") << QStringLiteral("/dev/null") << BankRead::cannotOpen;
}

void TestBankFile::refusesFilesItCannotOpen()
{
    QFETCH(QString, name);
    QFETCH(BankRead, outcome);
    // Its own folder per row keeps the FIFO and links away from the shared fixture folder.
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(dir.mkpath(QStringLiteral("folder.csv")));
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("plain.csv")), "q1,o1,a1\r\n"));
    // QFile::link takes the target first, then the link's name; missing.csv is never created, so
    // the link dangles.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("missing.csv")), dir.filePath(QStringLiteral("dangling.csv"))));
    // The FIFO has no writer; opening it for blocking reads would wait forever.
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.csv"))).constData(), 0600), 0);
    // /dev/zero never ends, so a loader that read it to the end would never return.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.csv"))));
    const QString path = dir.filePath(name);
    const QFileInfo before(path);

    // A FIFO or a device must not block: the test would hang here.
    const BankLoad load = loadBank(path);
    QCOMPARE(load.outcome, outcome);
    QCOMPARE(rowsOf(load.bank), Rows {});
    // readBankFile must report the same outcome as loadBank for every one of these paths.
    QCOMPARE(readBankFile(path).outcome, outcome);
    const QFileInfo after(path);
    // The loader must neither create nor remove the path.
    QCOMPARE(after.exists(), before.exists());
}

void TestBankFile::refusesReadOnlyFile()
{
    const QString path = writeFixture("q1,o1,a1\r\n");
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The check runs as an unprivileged user because a privileged one can open the file despite
    // its mode. The lambda returns 0 when the outcome is cannotOpen.
    QCOMPARE(runUnprivileged([&path] { return loadBank(path).outcome == BankRead::cannotOpen ? 0 : 1; }), 0);
}

void TestBankFile::noticesRewriteWhileRead_data()
{
    QTest::addColumn<std::string>("rewritten");
    // The same size with other bytes, so size alone cannot reveal the rewrite.
    QTest::newRow("same size") << "Q1,O1,A1\r\nQ2,O2,A2\r\n"s;
    QTest::newRow("longer") << "q1,o1,a1\r\nq2,o2,a2\r\nq3,o3,a3\r\n"s;
    QTest::newRow("shorter") << "q1\r\n"s;
}

// Another program writes the bank in place after the first block was read.
void TestBankFile::noticesRewriteWhileRead()
{
    QFETCH(std::string, rewritten);
    const QString path = writeFixture("q1,o1,a1\r\nq2,o2,a2\r\n");
    bool written = false;
    const BankReading reading = readBankFile(
        path,
        [&](long long) {
            // The file is rewritten only on the first progress report; the flag makes later
            // reports no-ops. Blocks of 4 bytes leave most of the file unread at that point.
            if (!written)
                written = writeFileBytes(path, rewritten);
        },
        4);
    QVERIFY(written);
    // A rewrite of the same size in the same tick of the file clock shows as a recent change.
    QVERIFY2(reading.outcome == BankRead::changed || reading.outcome == BankRead::unsettled,
        QByteArray::number(int(reading.outcome)).constData());
}

// A program may write the bank and set its modification time back; only the change time, which
// no program can set, tells.
void TestBankFile::noticesRewriteThatSetsTheModificationTimeBack()
{
    const QString path = writeFixture("q1,o1,a1\r\nq2,o2,a2\r\n");
    const QByteArray name = QFile::encodeName(path);
    struct stat written
    {
    };
    QCOMPARE(::stat(name.constData(), &written), 0);
    // The rewrite must fall into a later tick of the clock that stamps files.
    for (timespec now {}; clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0
         && std::tie(now.tv_sec, now.tv_nsec) <= std::tie(written.st_ctim.tv_sec, written.st_ctim.tv_nsec);)
        QThread::msleep(1);

    bool rewritten = false;
    const BankReading reading = readBankFile(
        path,
        [&](long long) {
            if (rewritten)
                return;
            // Puts back the access and modification times from the first write. The system still
            // updates the change time for both the write and utimensat.
            const timespec times[2] = {written.st_atim, written.st_mtim};
            rewritten = writeFileBytes(path, "Q1,O1,A1\r\nQ2,O2,A2\r\n")
                && ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
        },
        4);
    QVERIFY(rewritten);
    struct stat after
    {
    };
    QCOMPARE(::stat(name.constData(), &after), 0);
    // The size and modification time equal the first write's, so only the change time can show the
    // rewrite.
    QCOMPARE(after.st_size, written.st_size);
    QCOMPARE(std::tie(after.st_mtim.tv_sec, after.st_mtim.tv_nsec),
        std::tie(written.st_mtim.tv_sec, written.st_mtim.tv_nsec));
    // Here a changed outcome is required; unsettled is not accepted.
    QCOMPARE(reading.outcome, BankRead::changed);
}

void TestBankFile::readsAgainWhenRewrittenWhileRead_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::newRow("rewritten in place") << false;
    QTest::newRow("replaced by another file") << true;
}

void TestBankFile::readsAgainWhenRewrittenWhileRead()
{
    QFETCH(bool, replaced);
    // Three lines, so that with 8-byte blocks the first progress report comes well before the end.
    const QString path = writeFixture("q1,o1,a1\r\nq2,o2,a2\r\nq3,o3,a3\r\n");
    const QString newer = m_dir.filePath(QStringLiteral("newer.csv"));
    QVERIFY(writeFileBytes(newer, "n1,o1,a1\r\nn2,o2,a2\r\n"));
    // Removes newer.csv if the rename left it in place: in the rewrite case it is never moved.
    const auto removeNewer = qScopeGuard([&newer] { QFile::remove(newer); });
    bool changed = false;
    const std::optional<Rows> read = rowsRead(
        path,
        [&](long long) {
            if (!changed)
                changed = replaced
                    ? ::rename(QFile::encodeName(newer).constData(), QFile::encodeName(path).constData()) == 0
                    : writeFileBytes(path, "n1,o1,a1\r\nn2,o2,a2\r\n");
        },
        8);
    QVERIFY(changed);
    QVERIFY(read);
    // Only the new content appears, with rows numbered from 1 again.
    QCOMPARE(*read, (Rows {row("1", "n1", "o1", "a1"), row("2", "n2", "o2", "a2")}));
}

void TestBankFile::givesUpWhenRewrittenOnEveryRead()
{
    const QString path = writeFixture("q1,o1,a1\r\nq2,o2,a2\r\n");
    int rewrites = 0;
    const std::optional<Rows> read = rowsRead(
        path, [&](long long) { writeFileBytes(path, ++rewrites % 2 ? "n1\r\nn2\r\n" : "q1,o1,a1\r\nq2,o2,a2\r\n"); },
        4);
    // At least three rewrites means the reader tried more than once before giving up.
    QVERIFY(rewrites >= 3);
    QVERIFY(!read);
}

// A network share whose clock runs ahead stamps the file in the future of this machine's file
// clock: every read finds it changed "just now", yet nothing changes it, so the last read counts.
void TestBankFile::takesAFileStampedAheadOfTheFileClock()
{
    const QString path = writeFixture("q1,o1,a1\r\n");
    // A FileClock that returns the file clock's time minus a day, so the fixture's stamp lies a
    // day in that clock's future.
    const FileClock aDayBehind = [] {
        timespec now = systemFileClock();
        now.tv_sec -= 24 * 60 * 60;
        return now;
    };
    // readBankFile alone stops at unsettled. loadBank, below, takes the last read as final and
    // reports read.
    QCOMPARE(readBankFile(path, {}, defaultBlockSize, aDayBehind).outcome, BankRead::unsettled);

    const BankLoad load = loadBank(path, {}, defaultBlockSize, aDayBehind);
    QCOMPARE(load.outcome, BankRead::read);
    QVERIFY(load.bank);
    QCOMPARE(rowsOf(RowStore(load.bank)), (Rows {row("1", "q1", "o1", "a1")}));
}

void TestBankFile::readsFiftyMegabytesOnOneLine()
{
    // Each piece is two bytes: 25 << 20 pieces (26,214,400) give the 50 << 20 bytes (52,428,800)
    // checked below.
    const std::string bytes = repeated("题", 25 << 20) + ",o,a\r\n";
    const QString path = writeFixture(bytes);
    const std::shared_ptr<const ImportedBank> bank = bankRead(path);
    QVERIFY(bank);
    const Rows read = rowsOf(bank);
    QCOMPARE(read.size(), size_t(1));
    QCOMPARE(read.front().question.size(), size_t(50 << 20));
    QCOMPARE(read.front().answer, "a"s);
    // The whole line goes back through the save path and must come out byte for byte.
    QVERIFY(writeBankFile(path, savedText(bank)));
    QVERIFY(fileBytes(path) == bytes); // not QCOMPARE: a failure would print 50 MB
}

void TestBankFile::readsAMillionEmptyLines()
{
    // One million CRLFs, so one million empty rows and no text in any cell.
    const QString path = writeFixture(repeated("\r\n", 1'000'000));
    const std::shared_ptr<const ImportedBank> bank = bankRead(path);
    QVERIFY(bank);
    const Rows read = rowsOf(bank);
    QCOMPARE(read.size(), size_t(1'000'000));
    QVERIFY(std::all_of(read.begin(), read.end(), [](const QuestionRow& r) { return r == QuestionRow {}; }));
    // Each empty row is saved with its two commas, which reads back as a row of empty cells.
    const std::string text = savedText(bank);
    QVERIFY(writeBankFile(path, text));
    QVERIFY(fileBytes(path) == repeated(",,\r\n", 1'000'000));
}

// A first block of empty lines says nothing of the lines after it.
void TestBankFile::reservesRowsWithinTheFileSize()
{
    // The first block is 65,536 bytes, exactly 32,768 CRLFs. If the reader estimated lines from
    // that block, a file of 2,065,536 bytes would suggest about 1,032,768 lines. The real count is
    // 34,768, and the bound allows at most 69,536.
    constexpr size_t blockSize = 1 << 16;
    // The 2,000 later lines are 1,000 bytes each, 998 bytes plus CRLF.
    const QString path = writeFixture(repeated("\r\n", blockSize / 2) + repeated(std::string(998, 'q') + "\r\n", 2000));
    const std::shared_ptr<const ImportedBank> bank = bankRead(path, {}, blockSize);
    QVERIFY(bank);
    QCOMPARE(bank->lineCount(), blockSize / 2 + 2000);
    QVERIFY2(bank->lineCapacity() <= 2 * bank->lineCount(),
        QByteArray::number(qulonglong(bank->lineCapacity())).constData());
}

void TestBankFile::keepsBytesThatAreNotGbk_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::newRow("0x80 and 0xFF as lead bytes") << "\x80\x80,\xFF\xFF,\xFF\x41\r\n"s;
    QTest::newRow("trail bytes below 0x40 and 0x7F") << "\x81\x01,\x81\x7F,\x81\x0D\r\n"s;
    // The lead byte takes the first comma as its trail, so the line still splits into three
    // fields.
    QTest::newRow("comma as trail byte") << "q\x81,,o,a\r\n"s;
    QTest::newRow("sub as trail byte") << "\xB0\x1A,o,a\r\n"s;
    QTest::newRow("cr lf after a lead byte") << "q\x81\r\n,o,a\r\n"s;
    QTest::newRow("lone cr and lf") << "q\r,o\n,\ra\n\r\n"s;
    // 2,000 lines plus the leading line, all made from the seeded generator.
    QTest::newRow("seeded random lines") << randomNonGbkLines(2000);
}

// Import then save gives the same bytes for every file whose rows survive the reading rules.
void TestBankFile::keepsBytesThatAreNotGbk()
{
    QFETCH(std::string, bytes);
    const QString path = writeFixture(bytes);
    // Blocks of 7 bytes split double-byte pairs and CRLFs across block edges.
    const std::shared_ptr<const ImportedBank> bank = bankRead(path, {}, 7);
    QVERIFY(bank);
    QVERIFY(writeBankFile(path, savedText(bank)));
    QCOMPARE(fileBytes(path), bytes);
}

// Half a character at the end of the file cannot be written back in front of a line end, which
// it would swallow: it is written as "?", once, and the bank stays as it is from then on.
void TestBankFile::settlesLeadByteAtTheEnd()
{
    const QString path = writeFixture("q1,o1,a1\r\nq2,o2,a2\xB0");
    const std::shared_ptr<const ImportedBank> first = bankRead(path);
    QVERIFY(first);
    QCOMPARE(rowsOf(first), (Rows {row("1", "q1", "o1", "a1"), row("2", "q2", "o2", "a2\xB0")}));
    QVERIFY(writeBankFile(path, savedText(first)));
    // The lone lead byte is saved as "?" and the last line gets a CRLF.
    QCOMPARE(fileBytes(path), "q1,o1,a1\r\nq2,o2,a2?\r\n"s);
    const std::shared_ptr<const ImportedBank> second = bankRead(path);
    QVERIFY(second);
    QCOMPARE(rowsOf(second), (Rows {row("1", "q1", "o1", "a1"), row("2", "q2", "o2", "a2?")}));
    // Saving the reloaded bank gives the same bytes, so the file no longer changes.
    QCOMPARE(savedText(second), "q1,o1,a1\r\nq2,o2,a2?\r\n"s);
}

void TestBankFile::writesRows_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<Rows>("readBack");

    // Row numbers 7 and 3 are not written; reading back numbers the rows 1 and 2 by position.
    QTest::newRow("plain rows, numbers not written")
        << Rows {row("7", "q1", "o1     o2", "o1"), row("3", "第二题", "甲     乙", "甲|乙")}
        << "q1,o1     o2,o1\r\n第二题,甲     乙,甲|乙\r\n"s
        << Rows {row("1", "q1", "o1     o2", "o1"), row("2", "第二题", "甲     乙", "甲|乙")};
    QTest::newRow("no rows") << Rows {} << ""s << Rows {};
    QTest::newRow("empty answer") << Rows {row("1", "q1", "o1", "")} << "q1,o1,\r\n"s
                                  << Rows {row("1", "q1", "o1", "")};
    // An empty row is written as two commas, which reads back as a row of three empty cells
    // numbered 2... no: numbered 1, with the next row as 2.
    QTest::newRow("empty row") << Rows {{}, row("2", "q2", "o2", "a2")} << ",,\r\nq2,o2,a2\r\n"s
                               << Rows {row("1", "", "", ""), row("2", "q2", "o2", "a2")};
    // A comma in a cell would split the field, so it is written as a full-width comma, which reads
    // back unchanged.
    QTest::newRow("comma in cells becomes full-width")
        << Rows {row("1", "q,1", "o1,", ",a1")} << "q，1,o1，,，a1\r\n"s << Rows {row("1", "q，1", "o1，", "，a1")};
    // Each CRLF pair in a cell becomes one space, so "q\r\n1\r\n" is written as "q 1 ". Lone CR
    // and LF bytes are kept.
    QTest::newRow("cr lf in cells becomes a space, lone cr and lf stay")
        << Rows {row("1", "q\r\n1\r\n", "o\n1\n", "a\r1\r")} << "q 1 ,o\n1\n,a\r1\r\r\n"s
        << Rows {row("1", "q 1 ", "o\n1\n", "a\r1\r")};
    QTest::newRow("cr lf after a lead byte is no line break")
        << Rows {row("1", "q\x81\r\n", "o1", "a1")} << "q\x81\r\n,o1,a1\r\n"s
        << Rows {row("1", "q\x81\r\n", "o1", "a1")};
    // A lead byte with no trail at a cell's end becomes "?". A complete pair such as \xB0\xA1
    // stays.
    QTest::newRow("half a character at the end of a cell becomes ?")
        << Rows {row("1", "q\xB0", "o\xB0\xA1\xB0", "a\xB0")} << "q?,o\xB0\xA1?,a?\r\n"s
        << Rows {row("1", "q?", "o\xB0\xA1?", "a?")};
    QTest::newRow("nul and sub become ?")
        << Rows {row("1", "q\0"s, "o\x1A", "a\xB0\0"s)} << "q?,o?,a??\r\n"s << Rows {row("1", "q?", "o?", "a??")};
    QTest::newRow("comma as trail byte is kept")
        << Rows {row("1", "q\x81,1", "o1", "a1")} << "q\x81,1,o1,a1\r\n"s << Rows {row("1", "q\x81,1", "o1", "a1")};
}

void TestBankFile::writesRows()
{
    QFETCH(Rows, rows);
    QFETCH(std::string, bytes);
    QFETCH(Rows, readBack);

    const std::string text = bankFileText(rows);
    QCOMPARE(text, bytes);
    // The fixture already holds other content, so the write must replace it, not add to it.
    const QString path = writeFixture("old,old,old\r\n");
    QVERIFY(writeBankFile(path, text));
    QCOMPARE(fileBytes(path), bytes);
    // A failed read turns into a row that matches no expected value, so the comparison fails.
    QCOMPARE(rowsRead(path).value_or(Rows {row("unreadable", "", "", "")}), readBack);
}

// A bank in the program's own format is written from the buffer it was read into, in one piece
// around each changed row.
void TestBankFile::writesUnchangedLinesFromTheBytesRead()
{
    const std::shared_ptr<const ImportedBank> bank = importedBank("q1,o1,a1\r\nq2,o2,a2\r\nq3,o3,a3\r\n");
    RowStore rows(bank);
    const BankFileBytes unchanged(rows);
    // An unchanged bank is saved as a single piece that points into the bank's own text buffer,
    // without a copy.
    QCOMPARE(unchanged.pieces().size(), size_t(1));
    QCOMPARE(
        static_cast<const void*>(unchanged.pieces().front().data()), static_cast<const void*>(bank->text().data()));

    // Row index 1 is the second line, whose answer a2 becomes b2.
    rows.setCell(1, RowField::answer, "b2");
    const BankFileBytes changed(rows);
    QCOMPARE(changed.text(), "q1,o1,a1\r\nq2,o2,b2\r\nq3,o3,a3\r\n"s);
    // Three pieces: the unchanged first line, the rebuilt second line, and the unchanged third
    // line.
    QCOMPARE(changed.pieces().size(), size_t(3));
}

// Builds main around a QCoreApplication, since no test here needs a GUI.
QTEST_GUILESS_MAIN(TestBankFile)
#include "TestBankFile.moc"
