#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace lunvexa {

// The window's pages are laid out at fixed places; these make their controls alike.

// The program's blue: captions, the status line, the countdown.
inline const QColor accentBlue(0, 136, 255);

// A control of the parent at its fixed place, found by its object name.
template <typename Control> Control* placeControl(QWidget* parent, const QString& name, const QRect& rect)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(rect);
    return control;
}

// Makes the label a caption: plain text in the program's blue, centred vertically, drawing no
// background of its own.
void makeCaption(QLabel* label, Qt::Alignment horizontal, const QString& caption);

// Gives the button its caption; no button of the window becomes the default one.
void makeButton(QPushButton* button, const QString& caption);

} // namespace lunvexa
