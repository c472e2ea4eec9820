/*
 * Shrinks a font until a text fits a width on one line. It first guesses a size in proportion to
 * how far the text overflows. It then steps down one size at a time while the text still
 * overflows, stopping at 8.
 */
#include "FittingFont.h"

#include <QFontMetrics>

#include <algorithm>

namespace lunvexa {

namespace {

constexpr int smallestSize = 8;

int sizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSize();
}

QFont withSize(QFont font, int size)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(size);
    else
        font.setPointSize(size);
    return font;
}

int advance(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

QFont fittingFont(const QFont& font, const QString& text, int width)
{
    const int full = advance(font, text);
    if (full <= width || sizeOf(font) <= smallestSize)
        return font;
    // Text grows about in step with the font; glyph hinting may need a size less.
    int size = std::max(smallestSize, sizeOf(font) * std::max(width, 0) / full);
    while (size > smallestSize && advance(withSize(font, size), text) > width)
        --size;
    return withSize(font, size);
}

} // namespace lunvexa
