#pragma once

namespace lunvexa {

// The preview of the page "文档导入" with 10,000 questions recognised, scrolled page by page from
// top to bottom and drawn, beside the bank list holding the same questions in a view of the same
// size: the mean and the longest time a page took to draw.
void benchPreview();

} // namespace lunvexa
