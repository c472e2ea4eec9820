#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lunvexa {

// The orders in which practice draws its questions.
enum class DrawOrder {
    noRepeat, // random, each pool number once
    random, // random, any row each time
    sequential, // the number box plus one, wrapping
    weakFirst, // the weakest pool number, each once
    dueReview, // the question most overdue for review, then new ones up to the day's allowance
};

struct DrawOrderItem
{
    DrawOrder order;
    std::string_view caption; // GBK
};

// The items of the draw-order drop-down, in its order; the first is selected at start. A new
// order is one more item here and one more case of the draw.
inline constexpr auto drawOrders = std::to_array<DrawOrderItem>({
    {DrawOrder::noRepeat, "随机出题不重复"},
    {DrawOrder::random, "随机出题"},
    {DrawOrder::sequential, "顺序出题"},
    {DrawOrder::weakFirst, "薄弱优先"},
    {DrawOrder::dueReview, "到期复习"},
});

// The order of the drop-down's item at the index; none outside the list.
inline std::optional<DrawOrder> drawOrderAt(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= drawOrders.size())
        return std::nullopt;
    return drawOrders[static_cast<size_t>(index)].order;
}

} // namespace lunvexa
