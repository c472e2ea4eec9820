/*
 * Keeps shared ownership of unchanging byte blocks, so views into them stay valid while any arena
 * holds them.
 */
#include "TextArena.h"

namespace lunvexa {

std::string_view TextArena::add(std::string bytes)
{
    if (bytes.empty())
        return {};
    auto block = std::make_shared<const std::string>(std::move(bytes));
    const std::string_view view = *block;
    m_blocks.push_back(std::move(block));
    return view;
}

void TextArena::keep(std::shared_ptr<const void> storage)
{
    m_blocks.push_back(std::move(storage));
}

void TextArena::share(const TextArena& other)
{
    // Inserting a vector's own range into itself is not allowed, so sharing with itself is
    // skipped.
    if (&other != this)
        m_blocks.insert(m_blocks.end(), other.m_blocks.begin(), other.m_blocks.end());
}

} // namespace lunvexa
