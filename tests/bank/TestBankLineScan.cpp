#include "GbkPrinting.h"

#include "bank/BankLineScan.h"
#include "common/TextPrimitives.h"

#include <QTest>

#include <random>

using namespace lunvexa;

using namespace std::string_literals;

namespace {

// What the scan must find, by the format's rules taken literally: the text up to the first
// 0x00 or 0x1A met while stepping by characters (or before a lead byte followed by 0x00), cut into
// lines and fields with splitText.
struct Scanned
{
    Texts fields; // per line: "question|options|answer|numbered"
    size_t textEnd = 0;
    size_t lineOfTextEnd = 0;

    friend bool operator==(const Scanned&, const Scanned&) = default;
};

std::string lineFields(std::string_view question, std::string_view options, std::string_view answer, bool numbered)
{
    return std::string(question) + "|" + std::string(options) + "|" + std::string(answer) + (numbered ? "|1" : "|0");
}

Scanned expected(const std::string& content, bool lfLineEnds)
{
    size_t end = 0;
    while (end < content.size() && content[end] != '\0' && content[end] != '\x1A') {
        if (isLeadByte(content[end]) && end + 1 < content.size() && content[end + 1] == '\0')
            break;
        end += charLength(content, end);
    }
    const std::string_view text = std::string_view(content).substr(0, end);
    const std::string_view lineEnd = lfLineEnds ? "\n" : "\r\n";
    Scanned scanned;
    scanned.textEnd = text.size();
    const std::vector<std::string_view> lines = splitTextViews(text, lineEnd);
    for (const std::string_view line : lines) {
        std::vector<std::string_view> fields = splitTextViews(line, ",");
        const bool numbered = !fields.empty();
        fields.resize(3);
        scanned.fields.push_back(lineFields(fields[0], fields[1], fields[2], numbered));
    }
    scanned.lineOfTextEnd = lines.size() + (text.empty() || text.ends_with(lineEnd) ? 1 : 0);
    return scanned;
}

// The content given to the scan in pieces of the sizes, then finished.
Scanned scanned(const std::string& content, bool lfLineEnds, const std::vector<size_t>& pieces)
{
    BankLineScan scan(lfLineEnds);
    size_t available = 0;
    for (const size_t piece : pieces) {
        available = std::min(content.size(), available + piece);
        scan.scan(content.data(), available);
    }
    scan.finish(content.data(), content.size());
    Scanned result;
    result.textEnd = *scan.textEnd();
    result.lineOfTextEnd = scan.lineOfTextEnd();
    for (const LineCells& cells : scan.takeLines()) {
        auto cut = [&](size_t begin, size_t end) { return std::string_view(content).substr(begin, end - begin); };
        result.fields.push_back(
            lineFields(cut(cells.begin(), cells.questionEnd()), cut(cells.optionsBegin(), cells.optionsEnd()),
                cut(cells.answerBegin(), cells.answerEnd()), !cells.isEmpty()));
    }
    return result;
}

QByteArray described(const Scanned& scanned)
{
    QByteArray text = "text end " + QByteArray::number(qulonglong(scanned.textEnd)) + ", on line "
        + QByteArray::number(qulonglong(scanned.lineOfTextEnd)) + ": ";
    char* fields = QTest::toString(scanned.fields);
    text += fields;
    delete[] fields;
    return text;
}

char* toString(const Scanned& scanned)
{
    return qstrdup(described(scanned).constData());
}

} // namespace

Q_DECLARE_METATYPE(std::vector<size_t>)

// The scan on 64 bytes at a time against the format's rules taken literally, where it can go
// wrong: a run of bytes of 0x80 and above before a separator or an end byte, which decides
// whether that byte is the second byte of a character, at every place across the edges of the
// 64-byte blocks and across the pieces the content arrives in.
class TestBankLineScan final : public QObject
{
    Q_OBJECT

private slots:
    void findsSeparatorsAfterRunsOfLeadBytes_data();
    void findsSeparatorsAfterRunsOfLeadBytes();
    void scansContentInAnyPieces_data();
    void scansContentInAnyPieces();
};

void TestBankLineScan::findsSeparatorsAfterRunsOfLeadBytes_data()
{
    QTest::addColumn<std::string>("separator");
    QTest::addColumn<bool>("lfLineEnds");

    QTest::newRow("comma") << ","s << false;
    QTest::newRow("cr lf") << "\r\n"s << false;
    QTest::newRow("lone lf") << "\n"s << false;
    QTest::newRow("lf with lf line ends") << "\n"s << true;
    QTest::newRow("nul") << "\0"s << false;
    QTest::newRow("sub") << "\x1A"s << false;
}

void TestBankLineScan::findsSeparatorsAfterRunsOfLeadBytes()
{
    QFETCH(std::string, separator);
    QFETCH(bool, lfLineEnds);
    for (size_t lead = 0; lead < 64; ++lead) {
        for (size_t run = 0; run <= 130; ++run) {
            const std::string content
                = std::string(lead, 'q') + std::string(run, '\xB0') + separator + "q,o,a\r\nq,o\n,a\r\n";
            const Scanned scan = scanned(content, lfLineEnds, {content.size()});
            const Scanned rule = expected(content, lfLineEnds);
            if (scan != rule) {
                QFAIL(QByteArray::number(qulonglong(lead)) + " bytes, then a run of "
                    + QByteArray::number(qulonglong(run)) + " lead bytes: " + described(scan) + ", expected "
                    + described(rule));
            }
        }
    }
}

void TestBankLineScan::scansContentInAnyPieces_data()
{
    QTest::addColumn<std::string>("content");
    QTest::addColumn<std::vector<size_t>>("pieces");
    QTest::addColumn<bool>("lfLineEnds");

    // Bytes drawn so that separators, end bytes and long runs of lead bytes all occur.
    std::mt19937 random(20261212);
    const std::string alphabet = ",,,\r\n\n\r\x1A\x81\xB0\xFFq\x7F";
    for (int sample = 0; sample < 40; ++sample) {
        std::string content;
        const size_t length = random() % 3000;
        while (content.size() < length) {
            if (random() % 5 == 0)
                content.append(random() % 90, '\xB0');
            else if (random() % 400 == 0)
                content += '\0';
            else
                content += alphabet[random() % alphabet.size()];
        }
        std::vector<size_t> pieces;
        for (size_t given = 0; given < content.size(); given += pieces.back())
            pieces.push_back(1 + random() % 100);
        QTest::addRow("seeded content %d", sample) << content << pieces << (sample % 4 == 3);
    }
}

void TestBankLineScan::scansContentInAnyPieces()
{
    QFETCH(std::string, content);
    QFETCH(std::vector<size_t>, pieces);
    QFETCH(bool, lfLineEnds);
    QCOMPARE(scanned(content, lfLineEnds, pieces), expected(content, lfLineEnds));
}

QTEST_GUILESS_MAIN(TestBankLineScan)
#include "TestBankLineScan.moc"
