/*
 * Turns a row's views into owned strings and writes a bank line's number out from its position.
 */
#include "RowView.h"

#include "common/NumberText.h"

namespace lunvexa {

std::string RowView::number() const
{
    return lineNumber > 0 ? integerText(static_cast<long long>(lineNumber)) : std::string(numberText);
}

std::string_view RowView::text(RowField field) const
{
    switch (field) {
    case RowField::question:
        return question;
    case RowField::options:
        return options;
    case RowField::answer:
        return answer;
    case RowField::number:
        break;
    }
    return numberText;
}

std::string RowView::cellText(RowField field) const
{
    // text() gives only the stored number text, so the number goes through number() here.
    return field == RowField::number ? number() : std::string(text(field));
}

QuestionRow RowView::toRow() const
{
    return {number(), std::string(question), std::string(options), std::string(answer)};
}

} // namespace lunvexa
