#include "ExamQuestion.h"

#include "practice/Draw.h"

namespace lunvexa {

std::vector<std::string_view> ExamQuestion::shownOptions() const
{
    const std::vector<std::string_view> options = optionPieces(row.options);
    return order.empty() ? options : inOptionOrder(options, order);
}

bool ExamQuestion::hasValidOrder() const
{
    return order.empty() || isOrderOfOptions(order, static_cast<int>(optionPieces(row.options).size()));
}

} // namespace lunvexa
