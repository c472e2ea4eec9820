/*
 * Builds the book's fonts from one named CJK face at fixed point sizes, bound to the page device
 * so sizes become its pixels, and derives the page bands and gaps from their line spacings and the
 * device's resolution; the pages and question blocks lay out against these numbers.
 */
#include "BookStyle.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace lunvexa {

namespace {

constexpr qreal bodyPoints = 10.5;
constexpr qreal headingPoints = 14;
constexpr qreal smallPoints = 9;

QFont bookFont(QPaintDevice& device, qreal points, QFont::Weight weight = QFont::Normal)
{
    QFont font = bookFace();
    font.setPointSizeF(points);
    font.setWeight(weight);
    // Binding the font to the device makes its metrics and drawing follow the device's resolution
    // rather than the screen's.
    return QFont(font, &device);
}

} // namespace

QFont bookFace()
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")});
    return font;
}

BookStyle::BookStyle(QPaintDevice& paintDevice)
    : device(&paintDevice)
    , body(bookFont(paintDevice, bodyPoints))
    , bold(bookFont(paintDevice, bodyPoints, QFont::Bold))
    , heading(bookFont(paintDevice, headingPoints, QFont::Bold))
    , small(bookFont(paintDevice, smallPoints))
    , answerColour(0x1B, 0x5E, 0x20)
    , width(paintDevice.width())
    , pageHeight(paintDevice.height())
{
    // Device pixels per millimetre: at 1200 dpi, 1200 / 25.4 ≈ 47.2.
    const qreal millimetre = paintDevice.logicalDpiY() / 25.4;
    const qreal bodyLine = QFontMetricsF(body, &paintDevice).lineSpacing();
    headingHeight = QFontMetricsF(heading, &paintDevice).lineSpacing() + millimetre;
    ruleWidth = millimetre / 4;
    bodyTop = headingHeight + 4 * millimetre;
    // The foot band, the small font's line plus 4 mm, stays free for the page number.
    bodyBottom = pageHeight - QFontMetricsF(small, &paintDevice).lineSpacing() - 4 * millimetre;
    // Two widths of a full-width ideograph, so the indent scales with the body font.
    optionIndent = 2 * QFontMetricsF(body, &paintDevice).horizontalAdvance(u'中');
    paragraphGap = bodyLine / 4;
    questionGap = bodyLine;
}

} // namespace lunvexa
