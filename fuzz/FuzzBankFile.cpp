// The bank reader and writer on arbitrary file content: reading in small blocks gives the rows
// of reading at once, and reading what the writer wrote gives the same rows in their written
// form: as many rows, numbered 1, 2, 3..., each cell as the writer must write it, and written
// again byte for byte the same file.

#include "FuzzCheck.h"
#include "bank/BankFileReader.h"
#include "bank/BankFileText.h"
#include "bank/BankFormat.h"
#include "common/NumberText.h"
#include "common/TextPrimitives.h"

#include <QDir>
#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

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

// The rows of one read of the file. The reader's pause and second read for a file written a
// moment ago (loadBankRows) are left out: the fuzzer writes every file a moment before.
std::vector<QuestionRow> readFile(size_t blockSize = defaultBlockSize)
{
    std::vector<QuestionRow> rows;
    const BankReading reading = readBankLines(
        bankPath(), [&](std::span<const std::string_view> lines) { appendLineRows(lines, rows); }, blockSize);
    FUZZ_CHECK(reading.outcome == BankRead::read || reading.outcome == BankRead::unsettled);
    return rows;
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const size_t blockSize = input.ConsumeIntegralInRange<size_t>(1, 64);
    const std::string content = input.ConsumeRemainingBytesAsString();

    writeFile(content);
    const std::vector<QuestionRow> rows = readFile();
    FUZZ_CHECK(readFile(blockSize) == rows);

    const std::string written = bankFileText(rows);
    // A GBK text of a word or two can be valid UTF-8 by chance and is then read as UTF-8, as
    // decided for banks edited on Linux (BankFormat.h); it cannot read back byte for byte.
    BankFormatScan scan;
    scan.feed(written);
    if (scan.format().utf8)
        return 0;
    writeFile(written);
    const std::vector<QuestionRow> reread = readFile();
    FUZZ_CHECK(reread.size() == rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        FUZZ_CHECK(reread[r].number == integerText(static_cast<long long>(r) + 1));
        for (auto cell : {&QuestionRow::question, &QuestionRow::options, &QuestionRow::answer})
            FUZZ_CHECK(reread[r].*cell == writtenForm(rows[r].*cell));
    }
    FUZZ_CHECK(bankFileText(reread) == written);
    return 0;
}
