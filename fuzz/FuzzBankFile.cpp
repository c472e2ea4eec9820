// The bank reader and writer on arbitrary file content: reading in small blocks gives the rows
// of reading at once, and reading what the writer wrote gives the same rows in the written
// form: as many rows, numbered 1, 2, 3..., the cells that hold no delimiter unchanged, and
// written again byte for byte the same file.

#include "FuzzCheck.h"
#include "bank/BankFile.h"
#include "common/NumberText.h"
#include "common/TextPrimitives.h"

#include <QDir>
#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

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

std::vector<QuestionRow> readFile(size_t blockSize = defaultBlockSize)
{
    std::optional<std::vector<QuestionRow>> rows = loadBankRows(bankPath(), {}, blockSize);
    FUZZ_CHECK(rows.has_value());
    return std::move(*rows);
}

// A cell the writer must give back as it is: no byte of a delimiter in it, and no lead byte
// at its end that would take the byte after it into its character.
bool writtenAsItIs(std::string_view cell)
{
    return cell.find_first_of(",\r\n") == std::string_view::npos && !endsInLoneLeadByte(cell);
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
    writeFile(written);
    const std::vector<QuestionRow> reread = readFile();
    FUZZ_CHECK(reread.size() == rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        FUZZ_CHECK(reread[r].number == integerText(static_cast<long long>(r) + 1));
        for (auto cell : {&QuestionRow::question, &QuestionRow::options, &QuestionRow::answer}) {
            if (writtenAsItIs(rows[r].*cell))
                FUZZ_CHECK(reread[r].*cell == rows[r].*cell);
        }
    }
    FUZZ_CHECK(bankFileText(reread) == written);
    return 0;
}
