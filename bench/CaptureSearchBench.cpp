#include "CaptureSearchBench.h"

#include "BenchSupport.h"

#include "bank/QuestionTable.h"
#include "capture/BankSearch.h"
#include "capture/Capture.h"
#include "capture/RegexObject.h"
#include "common/GbkCodec.h"
#include "common/TextPrimitives.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr double searchTargetMs = 50.0;
constexpr double searchTargetRatio = 3.0;
constexpr double captureTargetMs = 200.0;
constexpr double backtrackingTargetMs = 1000.0;
constexpr int pageBlocks = 2000;

// The capture pattern as the window holds it.
const std::string capturePattern = "分\\s*(.*?)\\s*(.*?)\\s*答案: (.*?)\\s* 第";

std::string block(int number, const QuestionRow& row)
{
    return " 第" + std::to_string(number) + "题 单选题 1分\r\n" + row.question + "\r\n" + row.options
        + "\r\n答案: " + row.answer + "\r\n";
}

} // namespace

void benchSearch(QuestionTable& bank)
{
    // One row in a hundred holds the text.
    const std::string text = "查找标记";
    for (int row = 0; row < bank.rowCount(); row += 100)
        bank.setCell(row, 1, bank.cellText(row, 1) + text);

    // The floor: the same bytes scanned for the text, no character rule, nothing listed.
    size_t floorHits = 0;
    const double floorMs = medianMs([&] {
        floorHits = 0;
        bank.readRows([&](std::span<const QuestionRow> rows) {
            for (const QuestionRow& row : rows) {
                if (memmem(row.question.data(), row.question.size(), text.data(), text.size())
                    || memmem(row.options.data(), row.options.size(), text.data(), text.size()))
                    ++floorHits;
            }
        });
    });
    QuestionTable results(QuestionTable::Layout::Search);
    SilentStatus status;
    const double searchMs = medianMs([&] { searchBank(text, bank, results, status); });

    std::printf("search floor (memmem over %d rows, %zu hits)    : %7.1f ms\n", bank.rowCount(), floorHits, floorMs);
    std::printf("search (%d hits listed)                       : %7.1f ms  %.2f x floor   target <= %.0f x and < %.0f "
                "ms: %s\n",
        results.rowCount(), searchMs, searchMs / floorMs, searchTargetRatio, searchTargetMs,
        verdict(searchMs <= searchTargetRatio * floorMs && searchMs < searchTargetMs
            && static_cast<size_t>(results.rowCount()) == floorHits));
}

void benchCapture(QuestionTable& bank, const QString& path)
{
    // Half the blocks repeat questions of the bank, half are new. The generated bank holds a few
    // byte pairs that are no GBK characters; a page never does, so those rows are passed over.
    loadInto(bank, path);
    std::string page = "在线考试 测试练习\r\n";
    for (int number = 1, row = 0; number <= pageBlocks; ++number, row += 37) {
        QuestionRow repeated = bank.row(row);
        while (toGbk(fromGbk(repeated.question)) != repeated.question)
            repeated = bank.row(++row);
        if (number % 2 == 0)
            repeated.question = "新题" + std::to_string(number) + repeated.question;
        page += block(number, repeated);
    }
    page += "version 2\r\n";

    RegexObject floorRegex;
    const std::string subject = textBetween(page, "测试练习", "version") + " 第";
    const double floorMs = medianMs([&] { floorRegex.execute(capturePattern, subject); });
    SilentStatus status;
    const double captureMs
        = medianMs([&] { captureFromClipboard(page, capturePattern, bank, status); }, [&] { loadInto(bank, path); });

    std::printf("capture floor (pattern over %d blocks, %d matches)  : %7.1f ms\n", pageBlocks, floorRegex.matchCount(),
        floorMs);
    const int added = bank.rowCount() - 100'000;
    std::printf("capture into the bank (%d added, %d duplicates)   : %7.1f ms  %.2f x floor   target < %.0f ms: %s\n",
        added, pageBlocks - added, captureMs, captureMs / floorMs, captureTargetMs,
        verdict(captureMs < captureTargetMs && added == pageBlocks / 2));
}

void benchBacktrackingPages()
{
    std::string longLine = "测试练习\r\n";
    for (int i = 0; i < 200'000; ++i)
        longLine += "分";
    std::string adversarialLines = "测试练习\r\n";
    while (adversarialLines.size() < 20'000'000)
        adversarialLines += std::string(3000, 'x').insert(0, "分") + "答案: \r\nX\r\n";
    std::string plainBlocks = "测试练习\r\n";
    for (int number = 1; plainBlocks.size() < 20'000'000; ++number)
        plainBlocks += block(number, {{}, "题目" + std::to_string(number), "甲     乙", "甲"});

    const std::pair<const char*, std::string> pages[] = {
        {"200,000 x U+5206 on one line, no answer", longLine + "version"},
        {"the same line, then an answer", longLine + "答案: \r\nX version"},
        {"20 MB of lines that backtrack", adversarialLines + "version"},
        {"20 MB of plain blocks", plainBlocks + "version"},
    };
    for (const auto& [name, page] : pages) {
        QuestionTable bank(QuestionTable::Layout::Standard);
        SilentStatus status;
        const double ms = elapsedMs([&] { captureFromClipboard(page, capturePattern, bank, status); });
        // A page the engine gave up on yields no rows, like a page without questions.
        const bool cutOff = bank.rowCount() == 0 && ms >= backtrackingTargetMs;
        std::printf("capture of a page: %-40s %7.1f ms, %d rows%s   target < %.0f ms or cut off: %s\n", name, ms,
            bank.rowCount(), cutOff ? " (cut off)" : "", backtrackingTargetMs,
            verdict(ms < backtrackingTargetMs || cutOff));
    }
}
