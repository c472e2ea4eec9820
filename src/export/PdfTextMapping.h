#pragma once

#include <QString>

class QFont;

namespace lunvexa {

// Qt's PDF writer tells a reader which character each glyph of an embedded font stands for (the
// font's ToUnicode map) by the lowest code point the font maps to that glyph. CJK fonts draw a
// radical (U+2E80 to U+2FDF) and the ideograph it looks like with one glyph, so 人, 大, 长 and 门
// would be copied and searched as the radicals ⼈, ⼤, ⻓ and ⻔. The program's texts, GBK, hold
// none of those radicals but a few rare ones that look exactly like their ideograph, so in every
// ToUnicode map of the PDF a radical that shares its glyph in the font with an ideograph is made
// that ideograph. The maps are written as text with four hex digits a code point, so the file
// keeps its length and its offsets. False when the file could not be read or written.
bool mendTextMapping(const QString& pdfPath, const QFont& font);

} // namespace lunvexa
