#include "ImportedBank.h"

#include "QuestionIndex.h"

#include "common/TextPrimitives.h"

#include <algorithm>

namespace lunvexa {

namespace {

// A byte below 0x80 is never a lead byte, so a character starts right after it: the bytes of
// 0x80 and above at the end pair up from there, and an odd count leaves a lead byte alone.
bool endsInLoneLead(std::string_view text)
{
    const auto lastSingle = std::find_if(text.rbegin(), text.rend(), [](char c) { return !isLeadByte(c); });
    return (lastSingle - text.rbegin()) % 2 == 1;
}

} // namespace

ImportedBank::ImportedBank(std::unique_ptr<char[]> bytes, size_t size, std::vector<LineCells> lines)
    : m_bytes(std::move(bytes))
    , m_size(size)
    , m_lines(std::move(lines))
    , m_endsInLoneLeadByte(endsInLoneLead(text()))
{
}

ImportedBank::~ImportedBank() = default;

RowView ImportedBank::row(size_t line) const
{
    const LineCells& cells = m_lines[line];
    const char* bytes = m_bytes.get();
    RowView view;
    view.lineNumber = cells.isEmpty() ? 0 : line + 1;
    view.question = {bytes + cells.begin(), cells.questionEnd() - cells.begin()};
    view.options = {bytes + cells.optionsBegin(), cells.optionsEnd() - cells.optionsBegin()};
    view.answer = {bytes + cells.answerBegin(), cells.answerEnd() - cells.answerBegin()};
    return view;
}

const QuestionIndex& ImportedBank::questionIndex() const
{
    std::call_once(m_indexBuilt, [this] {
        m_index = std::make_unique<QuestionIndex>(lineCount(), [this](size_t line) { return row(line).question; });
    });
    return *m_index;
}

} // namespace lunvexa
