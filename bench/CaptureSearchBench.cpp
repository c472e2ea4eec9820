#include "CaptureSearchBench.h"

#include "BenchSupport.h"

#include "bank/QuestionTable.h"
#include "capture/Capture.h"
#include "capture/RegexObject.h"
#include "capture/RunBudget.h"
#include "common/GbkCodec.h"
#include "common/TextPrimitives.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace lunvexa {

namespace {

constexpr double captureTargetMs = 200.0;
// A run is cut off when its last attempt at a start position ends, sized to end with the budget
// at the pace measured before; the page's conversion to characters comes on top.
constexpr double cutOffTargetRatio = 1.1;
constexpr int pageBlocks = 2000;

// The capture pattern as the window holds it.
const std::string capturePattern = "分\\s*(.*?)\\s*(.*?)\\s*答案: (.*?)\\s* 第";

std::string block(int number, const QuestionRow& row)
{
    return " 第" + std::to_string(number) + "题 单选题 1分\r\n" + row.question + "\r\n" + row.options
        + "\r\n答案: " + row.answer + "\r\n";
}

// A page for the capture, with the rows it must add: all its blocks when it is read whole, the
// blocks before the cut when it backtracks.
struct BenchPage
{
    std::string name;
    std::string page;
    int rows = 0;
    bool backtracks = false;
};

std::string numberedBlocks(int first, int last)
{
    std::string blocks;
    for (int number = first; number <= last; ++number)
        blocks += block(number, {{}, "题目" + std::to_string(number), "甲     乙", "甲"});
    return blocks;
}

// Ordinary text without "分": Chinese and English with punctuation.
std::string ordinaryText(int characters)
{
    const QString sentence
        = QStringLiteral(u"考生须知：请认真阅读每道题目，按要求作答。Read each question with care; ");
    return toGbk(sentence.repeated(characters / sentence.size() + 1).left(characters));
}

std::string repeated(const std::string& text, int times)
{
    std::string result;
    result.reserve(text.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

std::vector<BenchPage> benchPages()
{
    std::vector<BenchPage> pages;
    pages.push_back({"header of 3,500 characters, 49 blocks",
        "测试练习 本卷满分100分，" + ordinaryText(3500) + "\r\n" + numberedBlocks(1, 49) + "version", 49});
    // The block before the footer has no " 第" after it, in ECMAScript as here.
    pages.push_back({"49 blocks, footer of 20,000 characters",
        "测试练习\r\n" + numberedBlocks(1, 49) + "本卷满分100分，" + ordinaryText(20'000) + "\r\nversion", 48});
    for (const int length : {3500, 5000, 20'000}) {
        pages.push_back({"question " + std::to_string(length) + " characters long, 10 blocks",
            "测试练习\r\n" + numberedBlocks(1, 4) + block(5, {{}, ordinaryText(length), "甲     乙", "甲"})
                + numberedBlocks(6, 10) + "version",
            10});
    }
    std::string plain = "测试练习\r\n";
    int plainBlocks = 0;
    const std::string question = ordinaryText(40);
    while (plain.size() < 100'000'000) {
        ++plainBlocks;
        plain += block(plainBlocks, {{}, std::to_string(plainBlocks) + question, "甲     乙", "甲"});
    }
    pages.push_back({"100 MB of plain blocks", plain + "version", plainBlocks});

    const std::string fen = repeated("分", 200'000);
    pages.push_back({"200,000 x U+5206 on one line, no answer", "测试练习\r\n" + fen + "version", 0, true});
    pages.push_back({"the same line, then an answer", "测试练习\r\n" + fen + "答案: \r\nX version", 0, true});
    const std::string adversarialLine = "分" + std::string(3000, 'x') + "答案: \r\nX\r\n";
    pages.push_back({"20 MB of lines that backtrack",
        "测试练习\r\n" + repeated(adversarialLine, 20'000'000 / static_cast<int>(adversarialLine.size())) + "version",
        0, true});
    pages.push_back({"49 blocks, lines that backtrack, 10 blocks",
        "测试练习\r\n" + numberedBlocks(1, 49) + " 第50题 1分\r\n" + repeated(repeated("分", 2000) + "\r\n", 10)
            + numberedBlocks(51, 60) + "version",
        49, true});
    return pages;
}

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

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

void benchLongAndBacktrackingPages()
{
    for (const BenchPage& page : benchPages()) {
        const std::chrono::nanoseconds budget
            = runBudget(fromGbk(textBetween(page.page, "测试练习", "version") + " 第"));
        const double budgetMs = std::chrono::duration<double, std::milli>(budget).count();
        QuestionTable bank(QuestionTable::Layout::Standard);
        SilentStatus status;
        const double cpuStart = threadCpuMs();
        const double ms = elapsedMs([&] { captureFromClipboard(page.page, capturePattern, bank, status); });
        const double cpuMs = threadCpuMs() - cpuStart;
        const bool cutOff = status.last.starts_with(" 录入中止");
        // A backtracking page is cut off at its budget, keeping the blocks before the cut; any
        // other is read whole.
        const bool met = bank.rowCount() == page.rows && cutOff == page.backtracks
            && (!cutOff || cpuMs < cutOffTargetRatio * budgetMs);
        std::printf("capture of a page: %-42s %8.1f ms (%8.1f ms processor, budget %6.0f ms), %7d rows%s   target: "
                    "%s: %s\n",
            page.name.c_str(), ms, cpuMs, budgetMs, bank.rowCount(), cutOff ? ", cut off" : "",
            page.backtracks ? "cut off by 1.1 x budget, first blocks kept" : "read whole", verdict(met));
    }
}

} // namespace lunvexa
