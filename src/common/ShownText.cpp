/*
 * Cuts an over-long text at a character boundary and appends an ellipsis; shorter texts pass
 * unchanged.
 */
#include "ShownText.h"

#include "TextPrimitives.h"

namespace lunvexa {

std::string shownText(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    return std::string(leadingChars(text, maxBytes)) + "…";
}

} // namespace lunvexa
