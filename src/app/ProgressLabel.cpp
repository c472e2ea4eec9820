#include "ProgressLabel.h"

#include <QPainter>
#include <QStyle>

namespace lunvexa {

namespace {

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
    update();
}

void ProgressLabel::paintEvent(QPaintEvent* event)
{
    const QString caption = text();
    const qsizetype roomAt = caption.indexOf(room);
    if (roomAt < 0 || !m_box || m_box->parentWidget() != parentWidget()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect area = contentsRect();
    const QRect box = m_box->geometry().translated(-pos());
    const QRect before(area.left(), area.top(), box.left() - area.left(), area.height());
    const QRect after(QPoint(box.right() + 1 + gapAfterBox, area.top()), area.bottomRight());

    // Each part is clipped to its side of the box, so nothing of the text hides under it.
    QPainter painter(this);
    const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    style()->drawItemText(&painter, before, alignment, palette(), isEnabled(), caption.left(roomAt), foregroundRole());
    style()->drawItemText(
        &painter, after, alignment, palette(), isEnabled(), caption.mid(roomAt + room.size()), foregroundRole());
}

} // namespace lunvexa
