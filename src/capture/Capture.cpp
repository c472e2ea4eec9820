/*
 * Cuts the page's blocks out with the pattern, turns groups 1 to 3 into rows in batches and lets
 * the bank append the questions it lacks. Each rejected row counts as a duplicate and is reported
 * as it happens. The final status depends on whether the pattern was cut off.
 */
#include "Capture.h"

#include "RegexObject.h"

#include "bank/QuestionTable.h"
#include "common/NumberText.h"
#include "common/ProgressThrottle.h"
#include "common/StatusReporter.h"
#include "common/TextPrimitives.h"

#include <algorithm>
#include <vector>

namespace lunvexa {

namespace {

// Blocks handed to the bank list at a time: few steps on the window's thread, each short.
constexpr int blocksPerBatch = 500;

// The bank file separates fields by ",": options and answers keep theirs as "；".
std::string withoutFieldSeparators(const std::string& text)
{
    // Fields of the bank file are split at ",", so this keeps the options and the answer one field
    // each.
    return replaceMany(text, {{",", "；"}});
}

} // namespace

void captureFromClipboard(
    const std::string& clipboardText, const std::string& pattern, QuestionTable& bank, StatusReporter& status)
{
    RegexObject blocks;
    blocks.execute(pattern, textBetween(clipboardText, "测试练习", "version") + " 第");
    const int count = blocks.matchCount();
    // A cut-off run with no blocks skips this text, so only the cut-off message is shown.
    if (count == 0 && !blocks.wasCutOff())
        status.showStamped(" 数据为空");

    ProgressThrottle progress(status, "录入中...重复题目", "个");
    long long duplicates = 0;
    // Match indexes start at 1: with 1203 blocks the batches are 1–500, 501–1000 and 1001–1203.
    for (int first = 1; first <= count; first += blocksPerBatch) {
        const int last = std::min(count, first + blocksPerBatch - 1);
        std::vector<QuestionRow> rows;
        rows.reserve(static_cast<size_t>(last - first + 1));
        for (int match = first; match <= last; ++match) {
            // The number is left empty; appendNewQuestions numbers each appended row by its
            // position.
            rows.push_back({{}, blocks.groupText(match, 1), withoutFieldSeparators(blocks.groupText(match, 2)),
                withoutFieldSeparators(blocks.groupText(match, 3))});
        }
        for (const bool appended : bank.appendNewQuestions(std::move(rows))) {
            if (!appended)
                progress.report(++duplicates);
        }
    }
    progress.finish(duplicates);
    if (blocks.wasCutOff()) {
        status.showStamped(" 录入中止...页面过于复杂, 已读取前" + integerText(count) + "题, 重复题目"
            + integerText(duplicates) + "个");
    } else {
        status.showStamped(" 录入完成...重复题目" + integerText(duplicates) + "个");
    }
}

} // namespace lunvexa
