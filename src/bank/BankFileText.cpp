#include "BankFileText.h"

#include "common/NumberText.h"
#include "common/TextPrimitives.h"

#include <algorithm>

namespace lunvexa {

namespace {

constexpr std::string_view fieldDelimiter = ",";
constexpr size_t storedFields = 3;

// Whether a cell holds bytes that would not read back in place. A byte below 0x80 is never a
// lead byte, so a character starts right after it: the bytes of 0x80 and above at the end pair
// up from there, and an odd count leaves a lead byte without its second byte.
bool needsRewriting(std::string_view cell)
{
    if (cell.find_first_of(std::string_view(",\r\0\x1A", 4)) != std::string_view::npos)
        return true;
    const auto lastSingle = std::find_if(cell.rbegin(), cell.rend(), [](char c) { return !isLeadByte(c); });
    return (lastSingle - cell.rbegin()) % 2 == 1;
}

// A cell as the reader will see it again (see bankFileText).
void appendCell(std::string& text, std::string_view cell)
{
    if (!needsRewriting(cell)) {
        text += cell;
        return;
    }
    for (size_t i = 0; i < cell.size();) {
        const char c = cell[i];
        if (isLeadByte(c)) {
            if (i + 1 < cell.size() && cell[i + 1] != '\0') {
                text += cell.substr(i, 2);
                i += 2;
                continue;
            }
            text += '?'; // half a character: the next byte would become its second byte
        } else if (c == ',') {
            text += "，";
        } else if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') {
            text += ' ';
            ++i;
        } else if (c == '\0' || c == '\x1A') {
            text += '?'; // would end the bank's text here
        } else {
            text += c;
        }
        ++i;
    }
}

} // namespace

std::string_view bankText(std::string_view content)
{
    size_t i = 0;
    while (i < content.size()) {
        const char c = content[i];
        if (c == '\0' || c == '\x1A')
            break;
        if (isLeadByte(c)) {
            if (i + 1 < content.size() && content[i + 1] == '\0')
                break;
            i += 2;
        } else {
            ++i;
        }
    }
    return content.substr(0, std::min(i, content.size()));
}

void appendLineRows(std::span<const std::string_view> lines, std::vector<QuestionRow>& rows)
{
    for (const std::string_view line : lines) {
        QuestionRow& row = rows.emplace_back();
        const std::vector<std::string_view> fields = splitTextViews(line, fieldDelimiter);
        if (!fields.empty())
            row.number = integerText(static_cast<long long>(rows.size()));
        std::string* const cells[storedFields] = {&row.question, &row.options, &row.answer};
        for (size_t k = 0; k < std::min(fields.size(), storedFields); ++k)
            cells[k]->assign(fields[k]);
    }
}

std::string bankFileText(const std::vector<QuestionRow>& rows, const ProgressCallback& progress)
{
    size_t size = 0;
    for (const QuestionRow& row : rows)
        size += row.question.size() + row.options.size() + row.answer.size() + 4;
    std::string text;
    text.reserve(size);
    long long done = 0;
    for (const QuestionRow& row : rows) {
        appendCell(text, row.question);
        text += fieldDelimiter;
        appendCell(text, row.options);
        text += fieldDelimiter;
        appendCell(text, row.answer);
        text += bankLineEnd;
        if (progress)
            progress(++done);
    }
    return text;
}

} // namespace lunvexa
