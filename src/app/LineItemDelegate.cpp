/*
 * Keeps the style's width for each item and replaces only its height with the font's line spacing
 * plus one pixel.
 */
#include "LineItemDelegate.h"

namespace lunvexa {

LineItemDelegate::LineItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize LineItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(option.fontMetrics.lineSpacing() + 1);
    return size;
}

} // namespace lunvexa
