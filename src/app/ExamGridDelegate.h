#pragma once

#include <QStyledItemDelegate>

namespace lunvexa {

// Draws a cell of the answer sheet: its colour, its number and a thin frame; the question shown
// gets a thick frame, so the cell's colour stays readable where a selection would cover it. A
// group's caption is drawn as a line of text; a cell without a question stays blank.
class ExamGridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExamGridDelegate)

public:
    static constexpr QSize cellSize {32, 32};
    // The height of a group's caption row.
    static constexpr int captionHeight = 26;

    explicit ExamGridDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace lunvexa
