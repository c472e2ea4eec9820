/*
 * Lets QLabel draw its single line as usual while the text fits. When it overflows, the label
 * draws it in a font shrunk by fittingFont and elides it if even that is too wide. It also offers
 * the whole text as a tool tip, unless the label has a tool tip of its own.
 */
#include "FittingLabel.h"

#include "FittingFont.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace lunvexa {

FittingLabel::FittingLabel(QWidget* parent)
    : QLabel(parent)
{
}

bool FittingLabel::isCrowded() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

bool FittingLabel::event(QEvent* event)
{
    // Returning true consumes the event, so QLabel never shows an empty tip; a label with its own
    // tool tip keeps the usual handling.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (isCrowded())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void FittingLabel::paintEvent(QPaintEvent* event)
{
    if (!isCrowded()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect room = contentsRect();
    const QFont fitted = fittingFont(font(), text(), room.width());
    painter.setFont(fitted);
    const QString shown = QFontMetrics(fitted).elidedText(text(), Qt::ElideRight, room.width());
    // A cut text reads from its start, so it is laid out from the left.
    const Qt::Alignment horizontal = shown == text() ? alignment() & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    // The vertical alignment is always centred, whatever the label's own alignment says.
    style()->drawItemText(&painter, room, static_cast<int>(horizontal | Qt::AlignVCenter), palette(), isEnabled(),
        shown, foregroundRole());
}

} // namespace lunvexa
