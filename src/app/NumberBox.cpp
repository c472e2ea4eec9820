#include "NumberBox.h"

#include "FittingFont.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace lunvexa {

namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int textMargin = 2;

} // namespace

NumberBox::NumberBox(QWidget* parent)
    : QLineEdit(parent)
    , m_ownFont(font())
{
    connect(this, &QLineEdit::textChanged, this, &NumberBox::fitText);
}

void NumberBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange && !m_fitting) {
        m_ownFont = font();
        fitText();
    }
    QLineEdit::changeEvent(event);
}

void NumberBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    fitText();
}

void NumberBox::fitText()
{
    const QFont fitted = fittingFont(m_ownFont, text(), textRoom());
    if (fitted == font())
        return;
    m_fitting = true;
    setFont(fitted);
    m_fitting = false;
}

int NumberBox::textRoom() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents
        = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // The line edit scrolls once the text and a cursor after it leave no pixel free.
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    return contents.width() - 2 * textMargin - cursorWidth - 1;
}

} // namespace lunvexa
