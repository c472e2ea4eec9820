// The bank reader and writer on arbitrary file content: reading in small blocks gives the rows
// of reading at once; reading what the writer wrote gives the same rows in their written form:
// as many rows, numbered 1, 2, 3..., each cell as the writer must write it, and written again
// byte for byte the same file; and the rows read and the bytes saved are those of a plain
// reference, the row-by-row reading and writing the program did before it kept its rows as views
// into the file's bytes.

#include "FuzzCheck.h"
#include "bank/BankFileReader.h"
#include "bank/BankFileText.h"
#include "bank/BankFormat.h"
#include "bank/RowStore.h"
#include "common/GbkCodec.h"
#include "common/NumberText.h"
#include "common/TextPrimitives.h"

#include <QDir>
#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include <unistd.h>

using namespace lunvexa;

namespace {

const QString& bankPath()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("fuzz-bank-%1.csv").arg(getpid()));
    return path;
}

void writeFile(std::string_view bytes)
{
    QFile file(bankPath());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()));
}

// One read of the file. The reader's pause and second read for a file written a moment ago
// (loadBank) are left out: the fuzzer writes every file a moment before.
RowStore readFile(size_t blockSize = defaultBlockSize)
{
    const BankLoad load = readBankFile(bankPath(), {}, blockSize);
    FUZZ_CHECK(load.outcome == BankRead::read || load.outcome == BankRead::unsettled);
    return RowStore(load.bank);
}

std::vector<QuestionRow> rowsOf(const RowStore& rows)
{
    std::vector<QuestionRow> texts;
    for (size_t row = 0; row < rows.size(); ++row)
        texts.push_back(rows.view(row).toRow());
    return texts;
}

// A cell read from a file as the writer must write it: a "," at a character start as "，", a
// lead byte without its second byte (the file's last byte) as "?". A cell read from a file
// holds no 0x00, 0x1A or CR LF at a character start, the writer's other cases.
std::string writtenForm(std::string_view cell)
{
    std::string form;
    for (size_t i = 0; i < cell.size(); i += charLength(cell, i)) {
        const std::string_view character = cell.substr(i, charLength(cell, i));
        if (character == ",")
            form += "，";
        else if (character.size() == 1 && isLeadByte(character[0]))
            form += '?';
        else
            form += character;
    }
    return form;
}

// The reference: the whole content judged, converted and cut to its text, split into lines and
// the lines into fields, one row of four texts each.
std::vector<QuestionRow> referenceRows(std::string_view content)
{
    BankFormatScan scan;
    scan.feed(content);
    const BankFormat format = scan.format();
    std::string converted;
    if (format.utf8) {
        const std::string_view body = content.substr(format.byteOrderMark ? utf8ByteOrderMark.size() : 0);
        converted = toGbk(QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size())));
        content = converted;
    }
    size_t end = 0;
    while (end < content.size() && content[end] != '\0' && content[end] != '\x1A') {
        if (isLeadByte(content[end]) && end + 1 < content.size() && content[end + 1] == '\0')
            break;
        end += isLeadByte(content[end]) ? 2 : 1;
    }
    std::vector<QuestionRow> rows;
    for (const std::string_view line :
        splitTextViews(content.substr(0, std::min(end, content.size())), format.lineEnd)) {
        QuestionRow& row = rows.emplace_back();
        const std::vector<std::string_view> fields = splitTextViews(line, ",");
        if (!fields.empty())
            row.number = integerText(static_cast<long long>(rows.size()));
        std::string* const cells[] = {&row.question, &row.options, &row.answer};
        for (size_t k = 0; k < std::min<size_t>(fields.size(), 3); ++k)
            cells[k]->assign(fields[k]);
    }
    return rows;
}

// The reference writer: each cell character by character, "," as "，", CR LF as a space, 0x00,
// 0x1A and half a character as "?".
std::string referenceText(const std::vector<QuestionRow>& rows)
{
    std::string text;
    for (const QuestionRow& row : rows) {
        for (const std::string* cell : {&row.question, &row.options, &row.answer}) {
            for (size_t i = 0; i < cell->size(); ++i) {
                const char c = (*cell)[i];
                const char next = i + 1 < cell->size() ? (*cell)[i + 1] : '\0';
                if (isLeadByte(c) && next != '\0') {
                    text += cell->substr(i, 2);
                    ++i;
                } else if (isLeadByte(c) || c == '\0' || c == '\x1A') {
                    text += '?';
                } else if (c == ',') {
                    text += "，";
                } else if (c == '\r' && next == '\n') {
                    text += ' ';
                    ++i;
                } else {
                    text += c;
                }
            }
            text += cell == &row.answer ? "\r\n" : ",";
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const size_t blockSize = input.ConsumeIntegralInRange<size_t>(1, 64);
    const std::string content = input.ConsumeRemainingBytesAsString();

    writeFile(content);
    const RowStore read = readFile();
    const std::vector<QuestionRow> rows = rowsOf(read);
    FUZZ_CHECK(rowsOf(readFile(blockSize)) == rows);
    FUZZ_CHECK(rows == referenceRows(content));

    const std::string written = BankFileBytes(read).text();
    FUZZ_CHECK(written == referenceText(rows));
    FUZZ_CHECK(written == bankFileText(rows));
    // A GBK text of a word or two can be valid UTF-8 by chance and is then read as UTF-8, as
    // decided for banks edited on Linux (BankFormat.h); it cannot read back byte for byte.
    BankFormatScan scan;
    scan.feed(written);
    if (scan.format().utf8)
        return 0;
    writeFile(written);
    const RowStore reread = readFile();
    FUZZ_CHECK(reread.size() == rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const QuestionRow row = reread.view(r).toRow();
        FUZZ_CHECK(row.number == integerText(static_cast<long long>(r) + 1));
        for (auto cell : {&QuestionRow::question, &QuestionRow::options, &QuestionRow::answer})
            FUZZ_CHECK(row.*cell == writtenForm(rows[r].*cell));
    }
    FUZZ_CHECK(BankFileBytes(reread).text() == written);
    return 0;
}
