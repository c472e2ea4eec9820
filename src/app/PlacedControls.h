#pragma once

#include "WindowLook.h"

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QAbstractItemModel;
class QPushButton;
class QTableView;

namespace lunvexa {

// The controls of the window's pages are made alike through these: each at its fixed place,
// found by its object name, in a font given as a character height in pixels (0: the parent's).

// Names and places a control made elsewhere.
void placeWidget(QWidget* control, const QString& name, const QRect& rect, int fontPixels = 0);

template <typename Control>
Control* placeControl(QWidget* parent, const QString& name, const QRect& rect, int fontPixels = 0)
{
    auto* control = new Control(parent);
    placeWidget(control, name, rect, fontPixels);
    return control;
}

// A panel over part of a page, drawing nothing of its own.
QWidget* placePanel(QWidget* parent, const QString& name, const QRect& rect);

// A push button that never becomes the default one.
QPushButton* placeButton(
    QWidget* parent, const QString& name, const QRect& rect, int fontPixels, const QString& caption);

// Makes the label a caption: plain text in the program's blue, centred vertically, drawing no
// background of its own.
void makeCaption(QLabel* label, Qt::Alignment horizontal, const QString& text);

template <typename Label = QLabel>
Label* placeCaption(QWidget* parent, const QString& name, const QRect& rect, int fontPixels, Qt::Alignment horizontal,
    const QString& text = {})
{
    auto* label = placeControl<Label>(parent, name, rect, fontPixels);
    makeCaption(label, horizontal, text);
    return label;
}

// A list over the model in the list face, one whole row selected at a time, nothing editable.
QTableView* placeTableView(QWidget* parent, const QString& name, QAbstractItemModel* model, const QRect& rect,
    int fontPixels, std::initializer_list<int> columnWidths);

} // namespace lunvexa
