// The capture over arbitrary page text: the rows already in the bank list stay as they were,
// each new row is numbered by its position, holds a question no earlier row holds, no line
// break and no "," in its options and answer; every block of the page is either added or
// counted as a duplicate, and capturing the same page again adds nothing.

#include "FuzzCheck.h"
#include "bank/QuestionTable.h"
#include "capture/Capture.h"
#include "capture/RegexObject.h"
#include "common/NumberText.h"
#include "common/StatusReporter.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

namespace {

// The pattern the window holds in its hidden edit box.
const std::string pattern = "分\\s*(.*?)\\s*(.*?)\\s*答案: (.*?)\\s* 第";
const std::string finalMessage = " 录入完成...重复题目";

class LastMessage final : public StatusReporter
{
public:
    void showProgress(const std::string&) override { }
    void showStamped(const std::string& message) override { last = message; }

    std::string last;
};

// The duplicates a capture reported in its final message.
long long reportedDuplicates(const std::string& message)
{
    FUZZ_CHECK(message.starts_with(finalMessage) && message.ends_with("个"));
    const std::string count = message.substr(finalMessage.size(), message.size() - finalMessage.size() - 2);
    FUZZ_CHECK(!count.empty() && count.find_first_not_of("0123456789") == std::string::npos);
    return std::stoll(count);
}

long long captured(const std::string& page, QuestionTable& bank)
{
    LastMessage status;
    captureFromClipboard(page, pattern, bank, status);
    return reportedDuplicates(status.last);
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
    const long long duplicates = captured(page, bank);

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

    RegexObject blocks;
    blocks.execute(pattern, textBetween(page, "测试练习", "version") + " 第");
    const auto added = static_cast<long long>(rows.size()) - 1;
    FUZZ_CHECK(added + duplicates == blocks.matchCount());

    FUZZ_CHECK(captured(page, bank) == blocks.matchCount());
    FUZZ_CHECK(bank.rows() == rows);
    return 0;
}
