// Generates deterministic banks of 100,000 and 1,000,000 questions in a temporary folder and
// measures for each, in one run: the physical floor (the file read into one buffer and scanned for
// its line ends and field separators, the offsets recorded), the import into the bank list, the
// save (text and safe write), the search, and the mock exam's pass over the question types (counting
// them, drawing a paper by type), each as a ratio to that floor, and the memory the loaded bank takes
// over the file's size. Then the start of the program to its first question
// (StartupProbe.cpp); last, on the 100,000-question bank, the capture, the capture of pages made to
// make the pattern backtrack, the learning record's statistics over answers to its questions, a
// mock exam of all its questions kept as it is sat, and the exports of its questions; then the
// preview of a document's questions scrolled beside the bank list. Prints medians and their ratios.

#include "BenchSupport.h"
#include "CaptureSearchBench.h"
#include "ExamBench.h"
#include "ExportBench.h"
#include "PreviewBench.h"
#include "RecordBench.h"

#include "bank/BankFileText.h"
#include "bank/BankFileWriter.h"
#include "bank/BankLineScan.h"
#include "bank/BankSave.h"
#include "bank/Category.h"
#include "bank/QuestionTable.h"
#include "capture/BankSearch.h"
#include "exam/ExamDraw.h"
#include "practice/RandomSource.h"

#include "common/AppState.h"
#include "common/TextPrimitives.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lunvexa;

namespace {

constexpr double importTargetRatio = 2.0;
constexpr double saveTargetRatio = 3.0;
constexpr double memoryTargetRatio = 1.25;
constexpr double searchTargetMs = 100.0;
constexpr int searchTargetQuestions = 1'000'000;
constexpr double startTargetMs = 300.0;

// One question in a hundred holds it, for the search.
const std::string searchMarker = "查找标记";

// GBK text of about the given length: mostly hanzi (two bytes each), now and then a digit.
std::string gbkText(Random& random, int bytes)
{
    std::string text;
    while (static_cast<int>(text.size()) < bytes) {
        if (random.between(0, 15) == 0) {
            text += static_cast<char>('0' + random.between(0, 9));
        } else {
            text += static_cast<char>(random.between(0xB0, 0xD7));
            text += static_cast<char>(random.between(0xA1, 0xFE));
        }
    }
    return text;
}

std::string bankLine(Random& random, bool marked)
{
    std::string line = gbkText(random, random.between(60, 120));
    if (marked)
        line += searchMarker;
    const int optionCount = random.between(2, 5);
    std::vector<std::string> options;
    for (int k = 0; k < optionCount; ++k)
        options.push_back(gbkText(random, random.between(10, 40)));
    line += ',';
    for (int k = 0; k < optionCount; ++k)
        line += (k == 0 ? "" : "     ") + options[static_cast<size_t>(k)];
    line += ',';
    const int answerCount = random.between(0, 3) == 0 ? random.between(2, optionCount) : 1;
    const int first = random.between(0, optionCount - answerCount);
    for (int k = 0; k < answerCount; ++k)
        line += (k == 0 ? "" : "|") + options[static_cast<size_t>(first + k)];
    return line + "\r\n";
}

// FNV-1a over bytes, to compare a saved file with the generated one without holding both.
class Checksum final
{
public:
    void add(std::string_view bytes)
    {
        for (const char c : bytes)
            m_value = (m_value ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 0xCBF29CE484222325ULL;
};

struct WrittenBank
{
    qint64 size = -1;
    std::uint64_t checksum = 0;
};

// Written in pieces, so generating the bank does not raise the program's peak memory.
WrittenBank writeBank(const QString& path, int questions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    Random random;
    Checksum checksum;
    std::string chunk;
    qint64 size = 0;
    for (int i = 0; i < questions; ++i) {
        chunk += bankLine(random, i % 100 == 50);
        if (chunk.size() > (1 << 20) || i + 1 == questions) {
            size += file.write(chunk.data(), static_cast<qint64>(chunk.size()));
            checksum.add(chunk);
            chunk.clear();
        }
    }
    return {size, checksum.value()};
}

std::uint64_t fileChecksum(const QString& path)
{
    QFile file(path);
    Checksum checksum;
    if (file.open(QIODevice::ReadOnly)) {
        for (QByteArray block = file.read(1 << 20); !block.isEmpty(); block = file.read(1 << 20))
            checksum.add(std::string_view(block.constData(), static_cast<size_t>(block.size())));
    }
    return checksum.value();
}

struct Memory
{
    long long residentKb = 0;
    long long peakKb = 0;
};

Memory readMemory()
{
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        long long* const field = line.starts_with("VmRSS:") ? &memory.residentKb
            : line.starts_with("VmHWM:")                    ? &memory.peakKb
                                                            : nullptr;
        if (field)
            *field = std::stoll(line.substr(line.find(':') + 1));
    }
    return memory;
}

// Sets the peak (VmHWM) back to the resident size, so the next reading shows one step's peak.
bool resetPeak()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    return static_cast<bool>(clearRefs.flush());
}

// The file read into one buffer of its size, a block at a time, as the import reads it.
template <typename Scan> size_t readAndScan(const QString& path, Scan scan)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status
    {
    };
    if (fd < 0 || ::fstat(fd, &status) != 0)
        return 0;
    const auto size = static_cast<size_t>(status.st_size);
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    size_t filled = 0;
    while (filled < size) {
        const ssize_t got
            = ::pread(fd, buffer.get() + filled, std::min(defaultBlockSize, size - filled), static_cast<off_t>(filled));
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
        scan(buffer.get(), filled, false);
    }
    ::close(fd);
    return scan(buffer.get(), filled, true);
}

// The physical floor: the file read into one buffer and scanned for its line ends and field
// separators at character starts, the offsets recorded; no format judged, no check of the file,
// no rows, no table. The scan is the import's own, 64 bytes at a time.
size_t floorLines(const QString& path)
{
    BankLineScan lines(false);
    return readAndScan(path, [&lines](const char* text, size_t size, bool end) {
        if (end)
            lines.finish(text, size);
        else
            lines.scan(text, size);
        return lines.lineCount();
    });
}

// The same with the scan a byte at a time, as a plain loop would step through the characters.
size_t floorLinesByCharacters(const QString& path)
{
    std::vector<size_t> ends;
    size_t scanned = 0;
    return readAndScan(path, [&](const char* text, size_t size, bool end) {
        // A character left unfinished at the end of what came in waits for the rest.
        while (scanned < size && (end || scanned + 1 < size)) {
            const char c = text[scanned];
            if (c == ',' || (c == '\n' && scanned > 0 && text[scanned - 1] == '\r'))
                ends.push_back(scanned);
            scanned += isLeadByte(c) ? 2 : 1;
        }
        return ends.size();
    });
}

double megabytes(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// Returns whether the saved file equals the generated one.
bool benchBank(const QString& folder, const Category& category, int questions)
{
    const QString path = bankFilePath(folder, category.caption);
    const WrittenBank written = writeBank(path, questions);
    if (written.size <= 0) {
        std::printf("cannot write the bank in %s\n", qPrintable(folder));
        return false;
    }
    const auto fileKb = static_cast<double>(written.size) / 1024.0;
    std::printf("\nbank of %d questions, %.1f MB: %d runs each, medians\n", questions,
        megabytes(static_cast<double>(written.size)), repetitions);

    QuestionTable bank(QuestionTable::Layout::Standard);
    QuestionTable results(QuestionTable::Layout::Search);
    SilentStatus status;
    AppState state;

    // Memory freed before, kept by the allocator, would hide part of what the import takes.
    malloc_trim(0);
    const Memory empty = readMemory();
    const bool peakReset = resetPeak();
    const double firstImportMs = elapsedMs([&] { loadInto(bank, path); });
    const Memory loaded = readMemory();

    size_t lines = 0;
    const double floorMs = medianMs([&] { lines = floorLines(path); });
    const double byCharactersMs = medianMs([&] { floorLinesByCharacters(path); });
    const double importMs = medianMs([&] { loadInto(bank, path); });
    const double searchMs = medianMs([&] { searchBank(searchMarker, bank, results, status); });
    const int hits = results.rowCount();
    const long long beforeListing = readMemory().residentKb;
    searchBank({}, bank, results, status);
    const long long listedAllKb = readMemory().residentKb - beforeListing;
    const int listed = results.rowCount();
    results.deleteAllRows();
    TypeCounts held {};
    size_t paperSize = 0;
    double typesMs = 0;
    double paperMs = 0;
    {
        const RowStore rows = bank.snapshot();
        RandomSource random;
        const PaperComposition byType {PaperMode::byType};
        typesMs = medianMs([&] { held = countQuestionTypes(rows); });
        paperMs = medianMs([&] { paperSize = drawPaperByType(rows, byType, random).questions.size(); });
    }
    const double textMs = medianMs([&] { BankFileBytes bytes(bank.snapshot()); });
    const double saveMs = medianMs([&] { saveCategoryBank(category, folder, state, bank, status); });
    const QString small = QDir(folder).filePath(QStringLiteral("small.csv"));
    const double smallWriteMs = medianMs([&] { writeBankFile(small, "q1,o1,a1\r\n"); });
    const bool roundTrip = fileChecksum(path) == written.checksum && bank.rowCount() == questions
        && status.last.find("导出完成") != std::string::npos;

    std::printf("  floor: read into one buffer, scanned for %zu lines     %8.1f ms  1\n", lines, floorMs);
    std::printf("  (the same, scanned a byte at a time                    %8.1f ms  %.2f x)\n", byCharactersMs,
        byCharactersMs / floorMs);
    std::printf(
        "  import into the bank list                             %8.1f ms  %.2f x floor   target <= %.0f x: %s\n",
        importMs, importMs / floorMs, importTargetRatio, verdict(importMs <= importTargetRatio * floorMs));
    std::printf("  first import of the run                               %8.1f ms  %.2f x floor\n", firstImportMs,
        firstImportMs / floorMs);
    std::printf(
        "  save (text and safe write)                            %8.1f ms  %.2f x floor   target <= %.0f x: %s\n",
        saveMs, saveMs / floorMs, saveTargetRatio, verdict(saveMs <= saveTargetRatio * floorMs));
    std::printf("    of it the text, as pieces to write                  %8.1f ms\n", textMs);
    std::printf("    (a safe write of one line, for its syncs alone      %8.1f ms)\n", smallWriteMs);
    std::printf("  search (%d hits listed)                           %8.1f ms  %.2f x floor", hits, searchMs,
        searchMs / floorMs);
    if (questions >= searchTargetQuestions)
        std::printf("   target < %.0f ms: %s", searchTargetMs, verdict(searchMs < searchTargetMs));
    std::printf("\n");
    std::printf("  question types counted (%d, %d, %d)          %8.1f ms  %.2f x floor\n", held[0], held[1], held[2],
        typesMs, typesMs / floorMs);
    std::printf("  a paper by type drawn (%zu questions)                  %8.1f ms  %.2f x floor\n", paperSize, paperMs,
        paperMs / floorMs);
    const long long peakKb = loaded.peakKb - empty.residentKb;
    const long long loadedKb = loaded.residentKb - empty.residentKb;
    std::printf("  memory: peak while loading +%.1f MB = %.2f x file%s, loaded +%.1f MB = %.2f x file   target <= "
                "%.2f x: %s\n",
        peakKb / 1024.0, peakKb / fileKb, peakReset ? "" : " (peak not resettable: since start)", loadedKb / 1024.0,
        loadedKb / fileKb, memoryTargetRatio, verdict(peakKb <= memoryTargetRatio * fileKb));
    std::printf("  a search listing all %d rows: %+.1f MB resident\n", listed, listedAllKb / 1024.0);
    std::printf("  saved file equals the generated one: %s\n", roundTrip ? "yes" : "NO");
    return roundTrip;
}

// The sample banks and the probe, which starts the program on them, in a folder of their own, so
// the learning record the program keeps there is the probe's.
void benchStart(const QString& folder)
{
    const QDir samples(QStringLiteral(LUNVEXA_SAMPLE_BANKS));
    for (const QString& name : samples.entryList({QStringLiteral("*.csv")}, QDir::Files))
        QFile::copy(samples.filePath(name), QDir(folder).filePath(name));
    const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/lunvexa_startup_probe");
    bool shown = true;
    const double startMs = medianMs([&] {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(probe, {folder});
        shown = shown && program.waitForReadyRead(10'000) && program.readAll().startsWith("first question painted");
        program.waitForFinished(10'000);
    });
    std::printf("\nstart of the program to its first question painted (offscreen, sample banks): %.0f ms   "
                "target < %.0f ms: %s\n",
        startMs, startTargetMs, verdict(shown && startMs < startTargetMs));
}

} // namespace

int main(int argc, char* argv[])
{
    // The page "学习记录" is timed on its widgets, drawn offscreen unless a platform is given.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // "lunvexa_bench preview" runs the preview's part alone.
    if (argc > 1 && QByteArray(argv[1]) == "preview") {
        benchPreview();
        return 0;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // "lunvexa_bench exam" runs the mock exam's part alone, on the 100,000-question bank.
    if (argc > 1 && QByteArray(argv[1]) == "exam") {
        const QString path = bankFilePath(dir.path(), categories[0].caption);
        writeBank(path, 100'000);
        QuestionTable bank(QuestionTable::Layout::Standard);
        loadInto(bank, path);
        benchExam(bank);
        return 0;
    }
    const bool small = benchBank(dir.path(), categories[0], 100'000);
    const bool large = benchBank(dir.path(), categories[1], 1'000'000);
    QFile::remove(bankFilePath(dir.path(), categories[1].caption));

    QTemporaryDir startFolder;
    benchStart(startFolder.path());

    QuestionTable bank(QuestionTable::Layout::Standard);
    const QString path = bankFilePath(dir.path(), categories[0].caption);
    loadInto(bank, path);
    benchCapture(bank, path);
    benchLongAndBacktrackingPages();
    benchRecord(bank);
    benchExam(bank);
    benchExport(bank);
    benchPreview();
    return small && large ? 0 : 1;
}
