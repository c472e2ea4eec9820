#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

// The bytes that rows point into besides an imported bank's text: captured rows, rows appended
// one by one and cells changed later. It only grows, a block at a time, and a block never changes
// or moves once added, so a view into it stays valid as long as any arena holds the block. Arenas
// share blocks instead of copying them.
class TextArena final
{
public:
    // A block of its own for the bytes; an empty text needs none.
    std::string_view add(std::string bytes);
    // Keeps storage that views of this arena's rows point into.
    void keep(std::shared_ptr<const void> storage);
    // Keeps every block of the other arena too.
    void share(const TextArena& other);

private:
    std::vector<std::shared_ptr<const void>> m_blocks;
};

} // namespace lunvexa
