#pragma once

#include <QStyledItemDelegate>

namespace lunvexa {

// Draws the items of a drop-down list one text line high (the font's line height plus one
// pixel) instead of the taller menu rows of the style.
class LineItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LineItemDelegate)

public:
    explicit LineItemDelegate(QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace lunvexa
