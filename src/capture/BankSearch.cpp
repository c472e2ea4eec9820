#include "BankSearch.h"

#include "bank/QuestionTable.h"
#include "common/NumberText.h"
#include "common/ProgressThrottle.h"
#include "common/StatusReporter.h"
#include "common/TextPrimitives.h"

#include <vector>

namespace lunvexa {

namespace {

// Progress is counted every so many rows: asking the clock for every row would cost more than
// testing most rows.
constexpr size_t progressStep = 4096;

// How many lines ahead the options of a line are asked for, while the lines are compared at their
// ",": far enough for memory to answer, near enough to stay in the cache.
constexpr size_t prefetchDistance = 16;

// Whether the byte at `at` starts a character of the text that starts at `begin`: no byte below
// 0x80 leads a character, so the bytes of 0x80 and above right before it pair up from the last
// byte below 0x80 (or from `begin`).
bool startsCharacter(std::string_view text, size_t begin, size_t at)
{
    size_t run = at;
    while (run > begin && isLeadByte(text[run - 1]))
        --run;
    return (at - run) % 2 == 0;
}

// The lines of the bank whose question followed directly by its options holds the search text,
// by the rule of findText, without joining the two: the occurrences in the bank's whole text are
// found in one pass and kept where they lie inside the question or inside the options, at one of
// its character starts; an occurrence across the end of the question and the start of the options
// is looked for at each line's "," instead.
std::vector<bool> linesHolding(const ImportedBank& bank, std::string_view searchText)
{
    const size_t lineCount = bank.lineCount();
    std::vector<bool> holds(lineCount, false);
    if (searchText.empty()) {
        for (size_t line = 0; line < lineCount; ++line) {
            const LineCells& cells = bank.lineCells(line);
            holds[line] = cells.questionEnd() > cells.begin() || cells.optionsEnd() > cells.optionsBegin();
        }
        return holds;
    }
    const std::string_view text = bank.text();
    const size_t length = searchText.size();
    size_t line = 0;
    for (size_t at = findBytes(text, searchText); at != std::string_view::npos && line < lineCount;
         at = findBytes(text, searchText, at + 1)) {
        while (line + 1 < lineCount && bank.lineCells(line + 1).begin() <= at)
            ++line;
        const LineCells& cells = bank.lineCells(line);
        const bool inQuestion
            = at >= cells.begin() && at + length <= cells.questionEnd() && startsCharacter(text, cells.begin(), at);
        const bool inOptions = at >= cells.optionsBegin() && at + length <= cells.optionsEnd()
            && startsCharacter(text, cells.optionsBegin(), at);
        // A lead byte as the last byte of the joined text is no character.
        const size_t joinedEnd = cells.optionsEnd() > cells.optionsBegin() ? cells.optionsEnd() : cells.questionEnd();
        const bool loneLeadAtEnd = at + 1 == joinedEnd && isLeadByte(text[at]);
        if ((inQuestion || inOptions) && !loneLeadAtEnd)
            holds[line] = true;
    }

    // The question ends at a character boundary, so an occurrence across it is split there at
    // one of the search text's own character boundaries.
    std::vector<size_t> splits;
    for (size_t k = charLength(searchText, 0); k < length; k += charLength(searchText, k))
        splits.push_back(k);
    for (size_t line = 0; line < lineCount && !splits.empty(); ++line) {
        // Each line's options lie in another part of memory, at strides the processor cannot
        // foresee: asked for some lines ahead, they are there when they are compared.
        if (line + prefetchDistance < lineCount)
            __builtin_prefetch(text.data() + bank.lineCells(line + prefetchDistance).optionsBegin());
        const LineCells& cells = bank.lineCells(line);
        const size_t questionLength = cells.questionEnd() - cells.begin();
        const size_t optionsLength = cells.optionsEnd() - cells.optionsBegin();
        for (const size_t k : splits) {
            if (holds[line] || k > questionLength || length - k > optionsLength
                || text[cells.optionsBegin()] != searchText[k])
                continue;
            holds[line] = text.substr(cells.optionsBegin(), length - k) == searchText.substr(k)
                && text.substr(cells.questionEnd() - k, k) == searchText.substr(0, k)
                && startsCharacter(text, cells.begin(), cells.questionEnd() - k);
        }
    }
    return holds;
}

} // namespace

void searchBank(
    const std::string& searchText, const QuestionTable& bank, QuestionTable& results, StatusReporter& status)
{
    results.deleteAllRows();
    ProgressThrottle progress(status, "查询中中...题目数量", "个");
    const RowStore rows = bank.snapshot();
    const std::vector<bool> lines = rows.bank() ? linesHolding(*rows.bank(), searchText) : std::vector<bool> {};
    std::vector<size_t> hits;
    std::string searched;
    for (size_t row = 0; row < rows.size(); ++row) {
        bool hit = false;
        if (const std::optional<size_t> line = rows.lineAt(row)) {
            hit = lines[*line];
        } else {
            const RowView view = rows.view(row);
            searched.assign(view.question).append(view.options);
            hit = findText(searched, searchText) != -1;
        }
        if (hit)
            hits.push_back(row);
        if ((row + 1) % progressStep == 0)
            progress.report(static_cast<long long>(hits.size()));
    }
    const auto count = static_cast<long long>(hits.size());
    results.showRows(rows.select(hits));
    progress.finish(count);
    status.showStamped(" 查询完成...题目数量" + integerText(count) + "个");
}

std::string searchHitText(const QuestionRow& hit)
{
    return hit.question + "\r\n【正确答案: " + hit.answer + "】\r\n\r\n【全部答案: " + hit.options + "】";
}

} // namespace lunvexa
