/*
 * Paints the progress label in two parts around the number box that lies over it. parts() finds
 * the run of spaces in the caption and measures each side from the box's geometry. paintEvent then
 * draws the head left of the box and the tail right of it, in tailFont(). Without a room or a
 * usable box, QLabel paints the caption whole.
 */
#include "ProgressLabel.h"

#include "FittingFont.h"

#include <QPainter>
#include <QStyle>

namespace lunvexa {

namespace {

// Must match the caption's run exactly; a caption with a shorter run is painted whole.
const QString room = QStringLiteral("      ");
// Space between the box's border and the text that follows it.
constexpr int gapAfterBox = 2;

} // namespace

ProgressLabel::ProgressLabel(QWidget* parent)
    : QLabel(parent)
{
}

void ProgressLabel::setRoomFiller(QWidget* box)
{
    m_box = box;
    // Repaint so the split follows the new box at once.
    update();
}

QFont ProgressLabel::tailFont() const
{
    const std::optional<Parts> split = parts();
    return split ? fittingFont(font(), split->tail, split->tailArea.width()) : font();
}

std::optional<ProgressLabel::Parts> ProgressLabel::parts() const
{
    const QString caption = text();
    const qsizetype roomAt = caption.indexOf(room);
    // The box's geometry is in its parent's coordinates, so it is used only when the box shares
    // the label's parent.
    if (roomAt < 0 || !m_box || m_box->parentWidget() != parentWidget())
        return std::nullopt;
    const QRect area = contentsRect();
    // Box in the label's coordinates: a box at x 120 with the label at x 100 gives left 20.
    const QRect box = m_box->geometry().translated(-pos());
    Parts split;
    split.head = caption.left(roomAt);
    split.headArea = QRect(area.left(), area.top(), box.left() - area.left(), area.height());
    split.tail = caption.mid(roomAt + room.size());
    // QRect::right() is left + width - 1, hence the +1 before the gap.
    split.tailArea = QRect(QPoint(box.right() + 1 + gapAfterBox, area.top()), area.bottomRight());
    return split;
}

void ProgressLabel::paintEvent(QPaintEvent* event)
{
    const std::optional<Parts> split = parts();
    if (!split) {
        QLabel::paintEvent(event);
        return;
    }
    // Each part is clipped to its side of the box, so nothing of the text hides under it.
    QPainter painter(this);
    const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    style()->drawItemText(&painter, split->headArea, alignment, palette(), isEnabled(), split->head, foregroundRole());
    painter.setFont(tailFont());
    style()->drawItemText(&painter, split->tailArea, alignment, palette(), isEnabled(), split->tail, foregroundRole());
}

} // namespace lunvexa
