/*
 * Turns a GBK-stored row into a Unicode BookEntry. Answer letters are found by matching each
 * answer piece against the options. The file also builds the template header and each row's cells
 * for spreadsheet and CSV export.
 */
#include "BookEntry.h"

#include "common/ExamPage.h"
#include "common/GbkCodec.h"
#include "common/TextPrimitives.h"
#include "practice/Draw.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace lunvexa {

namespace {

// The letters of the correct options, or nothing when a piece of the answer is not an option.
std::optional<QString> answerLetters(const std::vector<std::string_view>& options, std::string_view answer)
{
    // One flag per option box, indexed by the position of the matching option.
    std::array<bool, optionBoxCount> correct {};
    // Each "|" piece must equal an option text exactly. If any piece matches none, there are no
    // letters at all.
    for (const std::string_view piece : splitTextViews(answer, "|")) {
        const auto option = std::find(options.begin(), options.end(), piece);
        if (option == options.end())
            return std::nullopt;
        correct[static_cast<size_t>(option - options.begin())] = true;
    }
    QString letters;
    // Letters follow option order, not answer order. With options 红, 绿, 蓝 and answer "蓝|红", the
    // result is "AC".
    for (size_t i = 0; i < correct.size(); ++i) {
        if (correct[i])
            letters += QChar(u'A' + static_cast<char16_t>(i));
    }
    return letters;
}

} // namespace

BookEntry bookEntry(const RowView& row)
{
    BookEntry entry;
    entry.question = fromGbk(row.question);
    entry.type = questionTypeOf(row.options, row.answer);
    const std::vector<std::string_view> options = optionPieces(row.options);
    for (const std::string_view option : options)
        entry.options.push_back(fromGbk(option));
    entry.answer = fromGbk(row.answer);
    // An unmatched piece leaves the letters empty, and the answer cell then falls back to the
    // stored answer.
    entry.letters = answerLetters(options, row.answer).value_or(QString());

    // Only a true/false question is read for its meaning. If no meaning is found, the cell falls
    // through to letters or the raw answer.
    const std::optional<bool> trueFalse
        = entry.type == QuestionType::trueFalse ? trueFalseMeaning(row.answer) : std::nullopt;
    if (trueFalse)
        entry.answerCell = *trueFalse ? QStringLiteral("正确") : QStringLiteral("错误");
    else
        entry.answerCell = entry.letters.isEmpty() ? entry.answer : entry.letters;
    return entry;
}

QStringList templateHeader(bool withTimesWrong)
{
    QStringList header {QStringLiteral("题干"), QStringLiteral("题型")};
    // Column names run 选项A, 选项B, … by adding i to the letter A.
    for (int i = 0; i < optionBoxCount; ++i)
        header += QStringLiteral("选项") + QChar(u'A' + i);
    header += QStringLiteral("答案");
    if (withTimesWrong)
        header += QStringLiteral("答错次数");
    return header;
}

QStringList templateTexts(const BookEntry& entry)
{
    QStringList texts {entry.question, fromGbk(questionTypeCaption(entry.type))};
    // Missing options become empty cells, so the answer cell always sits under 答案. Options beyond
    // the box count are dropped.
    for (size_t i = 0; i < optionBoxCount; ++i)
        texts += i < entry.options.size() ? entry.options[i] : QString();
    texts += entry.answerCell;
    return texts;
}

} // namespace lunvexa
