#include "ShownText.h"

#include "TextPrimitives.h"

std::string shownText(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    return std::string(leadingChars(text, maxBytes)) + "…";
}
