/*
 * Paints each answer-sheet cell from the roles the model supplies. An index without display data
 * stays blank, and a caption cell becomes left-aligned blue text. A question cell gets its
 * background colour, a frame and its centred number; the current question's frame is black and 3
 * pixels wide instead of grey and 1.
 */
#include "ExamGridDelegate.h"

#include "ExamGridModel.h"
#include "WindowLook.h"

#include <QPainter>

namespace lunvexa {

ExamGridDelegate::ExamGridDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void ExamGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant text = index.data();
    if (!text.isValid())
        return;
    // Saved and restored on both paths, so the font and pens set here never carry over to the next
    // cell the view paints.
    painter->save();
    painter->setFont(option.font);
    if (index.data(ExamGridModel::captionRole).toBool()) {
        painter->setPen(accentBlue);
        painter->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text.toString());
        painter->restore();
        return;
    }
    // A one-pixel inset on each side leaves a 2-pixel gap between neighbouring cells; the frame is
    // drawn one pixel smaller again so its outline stays inside the filled area.
    const QRect cell = option.rect.adjusted(1, 1, -1, -1);
    const bool current = index.data(ExamGridModel::currentRole).toBool();
    painter->fillRect(cell, index.data(Qt::BackgroundRole).value<QColor>());
    painter->setPen(QPen(current ? QColor(Qt::black) : QColor(160, 160, 160), current ? 3 : 1));
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    painter->drawText(cell, Qt::AlignCenter, text.toString());
    painter->restore();
}

// Every cell asks for the same fixed size; caption rows get their height from the view.
QSize ExamGridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return cellSize;
}

} // namespace lunvexa
