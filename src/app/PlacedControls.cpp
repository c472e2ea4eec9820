#include "PlacedControls.h"

#include <QLabel>
#include <QPushButton>

namespace lunvexa {

void makeCaption(QLabel* label, Qt::Alignment horizontal, const QString& caption)
{
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(horizontal | Qt::AlignVCenter);
    label->setText(caption);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, accentBlue);
    label->setPalette(palette);
}

void makeButton(QPushButton* button, const QString& caption)
{
    button->setText(caption);
    button->setAutoDefault(false);
}

} // namespace lunvexa
