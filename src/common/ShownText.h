#pragma once

// What a control shows of a text. Questions of real banks run to a few hundred characters, but
// a bank may hold a cell of any size, and converting and drawing a huge one would hold up the
// window for seconds at every repaint. A control therefore gets at most shownTextBytes of a
// text, cut at a character boundary and followed by "…"; everywhere else (search, capture,
// judging, saving) the program keeps working with the whole text.

#include <cstddef>
#include <string>
#include <string_view>

namespace lunvexa {

// 4,000 Chinese characters: far beyond any real question, and quick to convert and draw.
inline constexpr size_t shownTextBytes = 8000;

// The text itself when it has at most maxBytes bytes; otherwise its longest start of at most
// maxBytes bytes that ends at a character boundary, followed by "…".
std::string shownText(std::string_view text, size_t maxBytes = shownTextBytes);

} // namespace lunvexa
