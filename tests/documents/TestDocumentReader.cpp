/*
 * Checks document reading from end to end. DocumentReader runs a separate reader program on a file
 * and returns its text or a DocumentFault, and ReaderReplyParser turns that program's byte output
 * into the same result. initTestCase builds every fixture once in a temporary directory, including
 * files crafted to be damaged, mislabelled, encrypted, empty or oversized. The data-driven slots
 * read them with the real reader, or with a fake reader whose behaviour each test sets by writing
 * a mode word into the file it is given. The other slots cover progress, cancellation from another
 * thread, which file names count as readable, and the fault messages.
 */
#include "DocumentFiles.h"
#include "DocumentPrinting.h"
#include "QuestionDocuments.h"
#include "documents/DocumentReader.h"
#include "documents/ReaderReplyParser.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <thread>

using namespace lunvexa;
using namespace std::chrono_literals;

namespace {

// Both program paths arrive from the build as string literal macros. The fake reader acts out
// whatever mode is written in the file handed to it, as survivesFailingReaders and cancels show.
const QString realReader = QStringLiteral(LUNVEXA_DOCUMENT_READER);
const QString fakeReader = QStringLiteral(LUNVEXA_FAKE_DOCUMENT_READER);

// Reads with a flag that is never set and with no progress callback, so only the program, the file
// and the limits decide the result.
DocumentText readWith(const QString& program, const QString& path, const DocumentReader::Limits& limits = {})
{
    const std::atomic<bool> cancelled = false;
    return DocumentReader(program, limits).read(path, {}, cancelled);
}

// Selects which 32-bit field withZipField overwrites: the CRC-32 or the uncompressed size.
enum class ZipField { checksum, size };

// A field of the entry's local header and its central directory record becomes value; the
// entry's data stays as it was.
QByteArray withZipField(QByteArray zip, const QByteArray& name, ZipField field, quint32 value)
{
    // Offsets count from the start of a local file header, where the CRC-32 sits at 14 and the
    // uncompressed size at 22. A central directory record has one extra two-byte field before
    // them, which the headerOffset of 2 adds.
    const qsizetype fieldOffset = field == ZipField::checksum ? 14 : 22;
    const auto patch = [&](const QByteArray& signature, qsizetype nameOffset, qsizetype headerOffset) {
        // Every occurrence of the signature is tried. A hit is patched only when the entry name
        // follows at the name offset (30 in a local header, 46 in a central record), so signature
        // bytes met elsewhere are passed over. The value is written little-endian, as ZIP stores
        // it.
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 1)) {
            if (zip.mid(at + nameOffset, name.size()) == name)
                qToLittleEndian(value, zip.data() + at + headerOffset + fieldOffset);
        }
    };
    patch(QByteArray("PK\x03\x04"), 30, 0);
    patch(QByteArray("PK\x01\x02"), 46, 2);
    return zip;
}

// A file that cannot be opened yields an empty array rather than an error.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDocumentReader final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsThroughTheReaderProcess_data();
    void readsThroughTheReaderProcess();
    void reportsProgress();
    void reportsFaults_data();
    void reportsFaults();
    void survivesFailingReaders_data();
    void survivesFailingReaders();
    void cancels();
    void refusesWhatIsNoAnswer_data();
    void refusesWhatIsNoAnswer();
    void knowsReadableFiles_data();
    void knowsReadableFiles();
    void saysWhatWentWrong_data();
    void saysWhatWentWrong();

private:
    // Every fixture lives in the temporary directory, which QTemporaryDir removes along with
    // itself when the test object goes.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

void TestDocumentReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The question counts 3000, 60 and 10 match the counts readsThroughTheReaderProcess_data
    // passes to questionLines.
    QVERIFY(writeQuestionDocument(path(QStringLiteral("questions.docx")), 3000));
    QVERIFY(writeQuestionDocument(path(QStringLiteral("questions.pdf")), 60));
    QVERIFY(writeQuestionDocument(path(QStringLiteral("questions.txt")), 10));

    // The faults: files damaged, mislabelled, encrypted, empty, too large or crafted.
    const QByteArray whole = fileContent(path(QStringLiteral("questions.docx")));
    // Keeps only the first half of the Word file, so the zip loses its end and the central
    // directory stored there.
    QVERIFY(writeFile(path(QStringLiteral("truncated.docx")), whole.left(whole.size() / 2)));
    QVERIFY(writeFile(path(QStringLiteral("checksum.docx")),
        withZipField(whole, "word/document.xml", ZipField::checksum, 0x12345678)));
    // A zip bomb: 210 MB of paragraphs that deflate to a few hundred kilobytes.
    int pieces = 0;
    // The callback counts its calls: the first 210 each return 1 << 20 spaces, and the 211th
    // returns an empty array, which ends the entry.
    QVERIFY(writeZipStreamed(path(QStringLiteral("bomb.docx")), QStringLiteral("word/document.xml"),
        [&] { return ++pieces <= 210 ? QByteArray(1 << 20, ' ') : QByteArray(); }));
    // An entry that inflates to more than it declares.
    const QString paragraphs = QString(u"<w:p><w:r><w:t>题</w:t></w:r></w:p>"_qs).repeated(20000);
    QVERIFY(writeDocx(path(QStringLiteral("lying.docx")), paragraphs));
    // The file is first written whole, then rewritten with a declared uncompressed size of 1000,
    // while its data still inflates to all 20,000 paragraphs.
    QVERIFY(writeFile(path(QStringLiteral("lying.docx")),
        withZipField(fileContent(path(QStringLiteral("lying.docx"))), "word/document.xml", ZipField::size, 1000)));
    // Each of the next fixtures carries real content under the wrong suffix: a PDF header in a
    // .docx, the first 4 KB of a zip in a .txt, plain text in a .pdf, and a workbook in a .docx.
    QVERIFY(writeFile(path(QStringLiteral("pdf.docx")), "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    QVERIFY(writeFile(path(QStringLiteral("zip.txt")), whole.left(4096)));
    QVERIFY(writeFile(path(QStringLiteral("text.pdf")), "1. 题目\n答案：A\n"));
    QVERIFY(writeXlsx(
        path(QStringLiteral("book.docx")), {u"<row r=\"1\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>"_qs}));
    QVERIFY(writeEncryptedPdf(path(QStringLiteral("encrypted.pdf"))));
    QVERIFY(writeEncryptedOfficeFile(path(QStringLiteral("encrypted.docx"))));
    QVERIFY(writeImagePdf(path(QStringLiteral("scan.pdf"))));
    // Holds only an empty paragraph and a paragraph of two spaces, so there is no text beyond
    // whitespace.
    QVERIFY(writeDocx(
        path(QStringLiteral("empty.docx")), u"<w:p/><w:p><w:r><w:t xml:space=\"preserve\">  </w:t></w:r></w:p>"_qs));
    QVERIFY(writeXlsx(path(QStringLiteral("empty.xlsx")), {QString()}));
    // A sound zip under an .xlsx name, holding Word parts instead of workbook parts.
    QVERIFY(QFile::copy(path(QStringLiteral("questions.docx")), path(QStringLiteral("word.xlsx"))));
    // 2000 bytes, twice the 1000-byte bound its row in reportsFaults_data sets.
    QVERIFY(writeFile(path(QStringLiteral("large.txt")), QByteArray(2000, 'a')));
    // 200 cells of one shared string of 1,000 characters: 200,000 characters from 7 KB of XML.
    QString cells;
    // Each cell refers to shared string 0 instead of holding its text, so the expansion does not
    // show in the file size. Its row in reportsFaults_data sets a bound of 100,000, half the
    // expanded text.
    for (int row = 1; row <= 200; ++row)
        cells += QStringLiteral(R"(<row r="%1"><c t="s"><v>0</v></c></row>)").arg(row);
    QVERIFY(writeXlsx(
        path(QStringLiteral("repeated.xlsx")), {cells}, u"<si><t>"_qs + QString(1000, u'x') + u"</t></si>"_qs));
    QString nested = u"<w:p><w:r><w:t>底</w:t></w:r></w:p>"_qs;
    // Wraps the single paragraph in 200 levels of table, row and cell.
    for (int depth = 0; depth < 200; ++depth)
        nested = u"<w:tbl><w:tr><w:tc>"_qs + nested + u"</w:tc></w:tr></w:tbl>"_qs;
    QVERIFY(writeDocx(path(QStringLiteral("nested.docx")), nested));
    // A directory whose name carries a readable suffix, so the suffix alone cannot show that the
    // path is a file.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.txt")));
}

void TestDocumentReader::readsThroughTheReaderProcess_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // 3,000 questions are some 200,000 characters: the text comes in many pieces.
    QTest::newRow("Word") << u"questions.docx"_qs << questionLines(3000).join(u'\n');
    QTest::newRow("PDF") << u"questions.pdf"_qs << questionLines(60).join(u'\n');
    // Only the text row expects a final newline; the Word and PDF rows expect none.
    QTest::newRow("GBK text") << u"questions.txt"_qs << questionLines(10).join(u'\n') + u'\n';
}

void TestDocumentReader::readsThroughTheReaderProcess()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(readWith(realReader, path(name)), DocumentText {expected});
}

void TestDocumentReader::reportsProgress()
{
    QList<int> shown;
    const std::atomic<bool> cancelled = false;
    const DocumentText read
        = DocumentReader(realReader)
              .read(
                  path(QStringLiteral("questions.pdf")), [&](int permille) { shown.append(permille); }, cancelled);
    QCOMPARE(read.fault, DocumentFault::none);
    QVERIFY(!shown.isEmpty());
    // Strictly rising: each value once, in order.
    QList<int> rising = shown;
    std::sort(rising.begin(), rising.end());
    rising.erase(std::unique(rising.begin(), rising.end()), rising.end());
    QCOMPARE(shown, rising);
    // Progress is counted in permille, so a finished read ends at 1000.
    QCOMPARE(shown.constLast(), 1000);
}

void TestDocumentReader::reportsFaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<DocumentFault>("expected");

    // maxDocumentBytes is the usual bound. Only the last two rows lower it, so their tooLarge
    // comes from the bound and not from the kind of file.
    const qint64 bound = maxDocumentBytes;
    QTest::newRow("a truncated zip") << u"truncated.docx"_qs << bound << DocumentFault::damaged;
    QTest::newRow("a zip bomb") << u"bomb.docx"_qs << bound << DocumentFault::tooLarge;
    QTest::newRow("a part larger than it says") << u"lying.docx"_qs << bound << DocumentFault::damaged;
    QTest::newRow("a part failing its checksum") << u"checksum.docx"_qs << bound << DocumentFault::damaged;
    QTest::newRow("a PDF named .docx") << u"pdf.docx"_qs << bound << DocumentFault::damaged;
    QTest::newRow("a zip named .txt") << u"zip.txt"_qs << bound << DocumentFault::damaged;
    QTest::newRow("a text named .pdf") << u"text.pdf"_qs << bound << DocumentFault::damaged;
    QTest::newRow("a workbook named .docx") << u"book.docx"_qs << bound << DocumentFault::damaged;
    QTest::newRow("a Word file named .xlsx") << u"word.xlsx"_qs << bound << DocumentFault::damaged;
    QTest::newRow("tables nested past any real document") << u"nested.docx"_qs << bound << DocumentFault::damaged;
    // A path that cannot be opened as a document, whether missing or a folder, counts as damaged
    // too.
    QTest::newRow("a missing file") << u"missing.docx"_qs << bound << DocumentFault::damaged;
    QTest::newRow("a folder") << u"folder.txt"_qs << bound << DocumentFault::damaged;
    QTest::newRow("an encrypted PDF") << u"encrypted.pdf"_qs << bound << DocumentFault::encrypted;
    QTest::newRow("an encrypted Word file") << u"encrypted.docx"_qs << bound << DocumentFault::encrypted;
    QTest::newRow("a PDF of a picture only") << u"scan.pdf"_qs << bound << DocumentFault::noText;
    QTest::newRow("an empty Word file") << u"empty.docx"_qs << bound << DocumentFault::noText;
    QTest::newRow("an empty workbook") << u"empty.xlsx"_qs << bound << DocumentFault::noText;
    QTest::newRow("a text file past the bound") << u"large.txt"_qs << qint64(1000) << DocumentFault::tooLarge;
    QTest::newRow("a small workbook whose text is past the bound")
        << u"repeated.xlsx"_qs << qint64(100'000) << DocumentFault::tooLarge;
}

void TestDocumentReader::reportsFaults()
{
    QFETCH(QString, name);
    QFETCH(qint64, maxBytes);
    QFETCH(DocumentFault, expected);
    DocumentReader::Limits limits;
    limits.maxBytes = maxBytes;
    // Every fault row expects empty text alongside its fault.
    QCOMPARE(readWith(realReader, path(name), limits), DocumentText({QString(), expected}));
}

void TestDocumentReader::survivesFailingReaders_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<DocumentReader::Limits>("limits");

    // The time limit is far beyond what the readers take, so that only the bound in question stops them.
    const DocumentReader::Limits limits {30s, 256ll << 20, 1000};
    DocumentReader::Limits shortTime = limits;
    // shortTime keeps every bound except the time. It is used only for the reader that hangs,
    // which nothing else would stop.
    shortTime.time = 300ms;
    QTest::newRow("a reader that answers") << fakeReader << QByteArray("answered") << limits;
    QTest::newRow("a reader that crashes") << fakeReader << QByteArray("crash") << limits;
    QTest::newRow("a reader that hangs") << fakeReader << QByteArray("hang") << shortTime;
    QTest::newRow("a reader that talks nonsense") << fakeReader << QByteArray("garbage") << limits;
    QTest::newRow("a reader that stops in its answer") << fakeReader << QByteArray("cut") << limits;
    QTest::newRow("a reader that fails after its answer") << fakeReader << QByteArray("failing") << limits;
    QTest::newRow("a reader that sends more than the bound") << fakeReader << QByteArray("flood") << limits;
    QTest::newRow("a reader that takes memory without end") << fakeReader << QByteArray("allocate") << limits;
    // A program path that does not exist, so no process can start, yet the read must still end in
    // a result.
    QTest::newRow("no reader at all") << path(QStringLiteral("no-such-reader")) << QByteArray("answered") << limits;
}

void TestDocumentReader::survivesFailingReaders()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, mode);
    QFETCH(DocumentReader::Limits, limits);
    QVERIFY(writeFile(path(QStringLiteral("mode.txt")), mode));
    // Only the fake reader in mode "answered" produces text. Every other row, the missing program
    // included, must end as damaged with no text, whatever went wrong in the process.
    const DocumentText expected = mode == "answered" && program == fakeReader
        ? DocumentText {u"answered"_qs}
        : DocumentText {QString(), DocumentFault::damaged};
    QCOMPARE(readWith(program, path(QStringLiteral("mode.txt")), limits), expected);
}

void TestDocumentReader::cancels()
{
    QVERIFY(writeFile(path(QStringLiteral("hang.txt")), "hang"));
    // With 60 s allowed, only the cancel flag can end the hanging read within the test.
    const DocumentReader reader(fakeReader, {60s, 256ll << 20, 1000});
    // A flag already set before the call gives cancelled at once, with no text.
    std::atomic<bool> cancelled = true;
    QCOMPARE(
        reader.read(path(QStringLiteral("hang.txt")), {}, cancelled), DocumentText({{}, DocumentFault::cancelled}));

    cancelled = false;
    DocumentText read;
    // The reader has started and said so when the cancel comes.
    std::atomic<bool> started = false;
    // The read runs on a worker thread because it blocks until the reader ends. The progress
    // callback fires only once the reader has reported, which shows the process is up before the
    // cancel comes.
    std::thread worker([&] {
        read = reader.read(
            path(QStringLiteral("hang.txt")), [&](int) { started = true; }, cancelled);
    });
    // QTRY_VERIFY keeps processing events and polls until the flag is set or its timeout passes.
    QTRY_VERIFY(started);
    cancelled = true;
    // Joining first means the worker has finished writing read before it is compared here.
    worker.join();
    QCOMPARE(read, DocumentText({{}, DocumentFault::cancelled}));
}

void TestDocumentReader::refusesWhatIsNoAnswer_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<DocumentText>("expected");

    // Anything the parser cannot take as a reply is refused the same way: no text and damaged.
    const DocumentText refused {QString(), DocumentFault::damaged};
    // A reply starts with the line LVXR1, followed by frames made of a letter, a decimal number
    // and a newline. A T frame is followed by exactly that many raw bytes, here 7, ending with the
    // newline. An R frame closes the reply with its result code.
    QTest::newRow("an answer") << QByteArray("LVXR1\nP10\nL3\nT7\n\xE5\xAE\x89\xE5\x85\xA8\nR0\n")
                               << DocumentText {u"安全\n"_qs};
    QTest::newRow("a fault, its text dropped")
        << QByteArray("LVXR1\nT1\nxR4\n") << DocumentText {{}, DocumentFault::tooLarge};
    QTest::newRow("another program's output") << QByteArray("usage: lunvexa\n") << refused;
    QTest::newRow("a number with a sign") << QByteArray("LVXR1\nP+1\nR0\n") << refused;
    QTest::newRow("progress past 1000") << QByteArray("LVXR1\nP1001\nR0\n") << refused;
    // The L value, far past any size, does not bind the parser: the one-byte piece after it still
    // forms the text.
    QTest::newRow("a length is only a promise")
        << QByteArray("LVXR1\nL99999999999\nT1\nxR0\n") << DocumentText {u"x"_qs};
    QTest::newRow("a piece past its size") << QByteArray("LVXR1\nT9999999\n") << refused;
    QTest::newRow("a piece cut inside a character") << QByteArray("LVXR1\nT2\n\xE5\xAE"
                                                                  "R0\n")
                                                    << refused;
    QTest::newRow("no UTF-8") << QByteArray("LVXR1\nT2\n\xB0\xB2R0\n") << refused;
    // Two pieces of 4 bytes make 8, above the bound of 6 the parser is given below.
    QTest::newRow("text past the bound") << QByteArray("LVXR1\nT4\nabcdT4\nefghR0\n") << refused;
    QTest::newRow("an unknown frame") << QByteArray("LVXR1\nX1\nR0\n") << refused;
    QTest::newRow("a fault the reader cannot have") << QByteArray("LVXR1\nR5\n") << refused;
    QTest::newRow("bytes after the result") << QByteArray("LVXR1\nR0\nT1\nx") << refused;
    QTest::newRow("no result") << QByteArray("LVXR1\nT1\nx") << refused;
}

void TestDocumentReader::refusesWhatIsNoAnswer()
{
    QFETCH(QByteArray, output);
    QFETCH(DocumentText, expected);
    // At once and a byte at a time alike.
    ReaderReplyParser whole(6);
    whole.feed(output);
    QCOMPARE(whole.result(), expected);
    ReaderReplyParser bytewise(6);
    for (const char byte : output)
        bytewise.feed(QByteArrayView(&byte, 1));
    QCOMPARE(bytewise.result(), expected);
}

void TestDocumentReader::knowsReadableFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readable");

    // Suffixes match regardless of case. The name may hold Chinese characters or sit in a
    // directory whose own name has a dot.
    for (const char* name : {"a.txt", "a.CSV", "题库.docx", "a.XLSX", "dir.x/a.pdf"})
        QTest::newRow(name) << QString::fromUtf8(name) << true;
    // Only the last suffix counts, a trailing dot leaves no suffix, and a bare word or an empty
    // name is not readable. .doc and .xls are refused.
    for (const char* name : {"a.doc", "a.xls", "a.pdf.zip", "pdf", "a.docx.", ""})
        QTest::newRow(name) << QString::fromUtf8(name) << false;
}

void TestDocumentReader::knowsReadableFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, readable);
    QCOMPARE(DocumentReader::isReadable(name), readable);
}

void TestDocumentReader::saysWhatWentWrong_data()
{
    QTest::addColumn<DocumentFault>("fault");
    QTest::addColumn<QByteArray>("message");

    // Each message starts with a space. none and cancelled give an empty message.
    QTest::newRow("damaged") << DocumentFault::damaged << QByteArray(" 文档读取失败,文件已损坏或格式不符");
    QTest::newRow("no text") << DocumentFault::noText << QByteArray(" 文档中没有可识别的文字");
    QTest::newRow("encrypted") << DocumentFault::encrypted << QByteArray(" 文档已加密,无法读取");
    QTest::newRow("too large") << DocumentFault::tooLarge << QByteArray(" 文档过大,已停止读取");
    QTest::newRow("none") << DocumentFault::none << QByteArray();
    QTest::newRow("cancelled") << DocumentFault::cancelled << QByteArray();
}

void TestDocumentReader::saysWhatWentWrong()
{
    QFETCH(DocumentFault, fault);
    QFETCH(QByteArray, message);
    // documentFaultMessage returns a std::string, which is converted so the bytes compare exactly.
    QCOMPARE(QByteArray::fromStdString(documentFaultMessage(fault)), message);
}

QTEST_MAIN(TestDocumentReader)
#include "TestDocumentReader.moc"
