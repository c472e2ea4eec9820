// The capture over arbitrary page text: the rows already in the bank list stay as they were,
// each new row is numbered by its position, holds a question no earlier row holds, no line
// break and no "," in its options and answer; every block of the page (or of its part read
// before a cut) is either added or counted as a duplicate, and capturing the same page again
// adds nothing.

#include "FuzzCheck.h"
#include "bank/QuestionTable.h"
#include "capture/Capture.h"
#include "capture/RegexObject.h"
#include "common/NumberText.h"
#include "common/StatusReporter.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

using namespace lunvexa;

namespace {

// The pattern the window holds in its hidden edit box.
const std::string pattern = "分\\s*(.*?)\\s*(.*?)\\s*答案: (.*?)\\s* 第";
const std::string finishedMessage = " 录入完成...重复题目";
const std::string cutOffMessage = " 录入中止...页面过于复杂, 已读取前";

class LastMessage final : public StatusReporter
{
public:
    void showProgress(const std::string&) override { }
    void showStamped(const std::string& message) override { last = message; }

    std::string last;
};

// What a capture reported in its final message.
struct Reported
{
    bool cutOff = false;
    long long read = 0; // the blocks read before the cut
    long long duplicates = 0;
};

// The decimal number at the start of the text, which the suffix follows; both are taken off.
long long takeNumber(std::string& text, const std::string& suffix)
{
    const size_t digits = text.find_first_not_of("0123456789");
    FUZZ_CHECK(digits != 0 && digits != std::string::npos && text.compare(digits, suffix.size(), suffix) == 0);
    const long long number = std::stoll(text.substr(0, digits));
    text.erase(0, digits + suffix.size());
    return number;
}

Reported captured(const std::string& page, QuestionTable& bank)
{
    LastMessage status;
    captureFromClipboard(page, pattern, bank, status);
    Reported reported;
    std::string rest = status.last;
    reported.cutOff = rest.starts_with(cutOffMessage);
    FUZZ_CHECK(reported.cutOff || rest.starts_with(finishedMessage));
    rest.erase(0, (reported.cutOff ? cutOffMessage : finishedMessage).size());
    if (reported.cutOff)
        reported.read = takeNumber(rest, "题, 重复题目");
    reported.duplicates = takeNumber(rest, "个");
    FUZZ_CHECK(rest.empty());
    return reported;
}

bool hasNoLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool framed = input.ConsumeBool();
    const std::string text = input.ConsumeRemainingBytesAsString();
    const std::string page = framed ? "测试练习\r\n" + text + "\r\nversion" : text;

    const QuestionRow held {"1", "已有的题", "甲     乙", "甲"};
    QuestionTable bank(QuestionTable::Layout::Standard);
    bank.appendRows({held});
    const Reported first = captured(page, bank);

    const std::vector<QuestionRow> rows = bank.rows();
    FUZZ_CHECK(rows.front() == held);
    for (size_t r = 1; r < rows.size(); ++r) {
        const QuestionRow& row = rows[r];
        FUZZ_CHECK(row.number == integerText(static_cast<long long>(r) + 1));
        FUZZ_CHECK(hasNoLineBreak(row.question) && hasNoLineBreak(row.options) && hasNoLineBreak(row.answer));
        FUZZ_CHECK(findText(row.options, ",") == -1 && findText(row.answer, ",") == -1);
        for (size_t earlier = 0; earlier < r; ++earlier)
            FUZZ_CHECK(rows[earlier].question != row.question);
    }

    // A run cut off by its time budget reads a different number of blocks each time.
    const auto added = static_cast<long long>(rows.size()) - 1;
    RegexObject blocks;
    blocks.execute(pattern, textBetween(page, "测试练习", "version") + " 第");
    if (first.cutOff || blocks.wasCutOff()) {
        FUZZ_CHECK(!first.cutOff || added + first.duplicates == first.read);
        return 0;
    }
    FUZZ_CHECK(added + first.duplicates == blocks.matchCount());

    const Reported again = captured(page, bank);
    FUZZ_CHECK(again.duplicates == (again.cutOff ? again.read : blocks.matchCount()));
    FUZZ_CHECK(bank.rows() == rows);
    return 0;
}
