/*
 * Times exporting the leading rows of a bank snapshot as PDF, workbook and CSV into a temporary
 * folder, at two question counts, and prints each run's seconds and file size. Each run is a
 * single call to exportQuestionBook wrapped in elapsedMs, and only the PDF time of the
 * 10,000-question run is checked against its target.
 */
#include "ExportBench.h"

#include "BenchSupport.h"

#include "bank/QuestionTable.h"
#include "export/QuestionBook.h"
#include "export/QuestionBookExport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

namespace lunvexa {

namespace {

constexpr double pdfTargetMs = 5000.0;
constexpr size_t pdfTargetQuestions = 10'000;

} // namespace

void benchExport(const QuestionTable& bank)
{
    QTemporaryDir dir;
    const RowStore all = bank.snapshot();
    std::printf("\nexporting the bank list, one run each (the PDF lays out every question, then draws it):\n");
    // The 10,000 run comes first so the target line follows the run it belongs to.
    for (const size_t count : {pdfTargetQuestions, size_t {100'000}}) {
        // Clamped to the snapshot's size, so a smaller bank exports all of its rows under both
        // counts.
        std::vector<size_t> first(std::min(count, all.size()));
        std::iota(first.begin(), first.end(), size_t {0});
        const QuestionBook book {QStringLiteral("题库"), QDate(2026, 12, 12), all.select(first), {}};
        std::printf("  %zu questions:", book.rows.size());
        double pdfMs = 0;
        for (const auto& [format, name] : {std::pair {ExportFormat::pdf, "PDF"},
                 std::pair {ExportFormat::xlsx, "workbook"}, std::pair {ExportFormat::csv, "CSV"}}) {
            // The count and the format's integer value go into the name, so every run writes its
            // own file and none overwrites another.
            const QString path = dir.filePath(QStringLiteral("book-%1.%2").arg(count).arg(static_cast<int>(format)));
            bool written = false;
            const double ms
                = elapsedMs([&] { written = exportQuestionBook(book, path, format) == ExportResult::written; });
            std::printf(
                " %s %.2f s (%.1f MB)%s", name, ms / 1000, QFileInfo(path).size() / 1e6, written ? "" : " FAILED");
            if (format == ExportFormat::pdf)
                pdfMs = ms;
        }
        if (count == pdfTargetQuestions)
            std::printf("   target PDF < %.0f s: %s", pdfTargetMs / 1000, verdict(pdfMs < pdfTargetMs));
        std::printf("\n");
    }
}

} // namespace lunvexa
