#pragma once

namespace lunvexa {

// The unified ideograph a CJK radical (U+2E80-U+2EFF) stands for, as Unicode's
// EquivalentUnifiedIdeograph.txt gives it (fonts map the glyphs of simplified ideographs such as
// "风" to these radicals, so PDF text layers carry them), or 0 for none.
char32_t radicalIdeograph(char32_t radical);

} // namespace lunvexa
