/*
 * Maps a question's stored options onto its boxes through its option order. An empty order shows
 * the options as stored, and an order that does not fit the options gives no box count.
 */
#include "ExamQuestion.h"

#include "practice/Draw.h"

namespace lunvexa {

std::vector<std::string_view> ExamQuestion::shownOptions() const
{
    const std::vector<std::string_view> options = optionPieces(row.options);
    return order.empty() ? options : inOptionOrder(options, order);
}

std::optional<int> ExamQuestion::shownBoxCount() const
{
    const auto options = static_cast<int>(optionPieces(row.options).size());
    if (!order.empty() && !isOrderOfOptions(order, options))
        return std::nullopt;
    return options;
}

} // namespace lunvexa
