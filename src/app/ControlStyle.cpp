/*
 * A proxy of the application's current style that makes check box and radio button indicators
 * scale with the widget's font. It also draws the text of a combo box that is neither editable nor
 * has an icon, centring it by the height of its visible ink.
 */
#include "ControlStyle.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QWidget>

namespace lunvexa {

namespace {

// The side of the indicator beside text of the widget's font: three quarters of the character
// height, about the height of the characters' own strokes.
int indicatorSide(const QWidget* widget)
{
    // Example: a 16-pixel font gives (48 + 2) / 4 = 12. The + 2 rounds to the nearest pixel.
    return (QFontInfo(widget->font()).pixelSize() * 3 + 2) / 4;
}

} // namespace

// A new instance of the same style, made by name, becomes the base this proxy forwards to.
ControlStyle::ControlStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // Never smaller than the base style's size. Without a widget there is no font, so the base
        // size stands.
        return widget ? std::max(base, indicatorSide(widget)) : base;
    default:
        return base;
    }
}

void ControlStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (element != CE_ComboBoxLabel || !combo || combo->editable || !combo->currentIcon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget).adjusted(1, 0, -1, 0);
    const QRect ink = painter->fontMetrics().tightBoundingRect(combo->currentText);
    // Example: with the field top at 0 and height 20, and ink of height 10 with top at -9, the
    // baseline is 0 + 5 + 9 = 14.
    const int baseline = field.top() + (field.height() - ink.height()) / 2 - ink.top();
    painter->save();
    // The clip keeps long text from spilling past the edit field.
    painter->setClipRect(field);
    painter->drawText(QPoint(field.left(), baseline), combo->currentText);
    painter->restore();
}

} // namespace lunvexa
