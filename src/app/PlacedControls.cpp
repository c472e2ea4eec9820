/*
 * Builds and places the pages' controls in one fixed way. placeWidget sets a control's object name
 * and geometry, and its font when a pixel height is given; the other helpers create their control
 * through placeControl and then add settings of their own. placeButton keeps a button from
 * becoming the default one, makeCaption makes a label a plain-text blue caption, and
 * placeTableView sets up a read-only list over a model that selects one whole row at a time.
 */
#include "PlacedControls.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace lunvexa {

void placeWidget(QWidget* control, const QString& name, const QRect& rect, int fontPixels)
{
    control->setObjectName(name);
    control->setGeometry(rect);
    // A height of zero or less keeps the font the control inherits from its parent.
    if (fontPixels > 0)
        control->setFont(pixelFont(fontPixels));
}

QWidget* placePanel(QWidget* parent, const QString& name, const QRect& rect)
{
    return placeControl<QWidget>(parent, name, rect);
}

QPushButton* placeButton(
    QWidget* parent, const QString& name, const QRect& rect, int fontPixels, const QString& caption)
{
    auto* button = placeControl<QPushButton>(parent, name, rect, fontPixels);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

void makeCaption(QLabel* label, Qt::Alignment horizontal, const QString& text)
{
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(horizontal | Qt::AlignVCenter);
    label->setText(text);
    setTextColour(label, accentBlue);
}

QTableView* placeTableView(QWidget* parent, const QString& name, QAbstractItemModel* model, const QRect& rect,
    int fontPixels, std::initializer_list<int> columnWidths)
{
    auto* view = placeControl<QTableView>(parent, name, rect);
    // The font is set before the row height is read from fontMetrics, so a taller list face gives
    // taller rows: a height of h gives rows of h + 6 pixels.
    view->setFont(pixelFont(fontPixels, QString::fromUtf16(listFace)));
    view->setProperty("tag", QStringLiteral("1001"));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    // Without stretching, the last column keeps its listed width, and the room to the right of the
    // columns stays empty.
    view->horizontalHeader()->setStretchLastSection(false);
    view->horizontalHeader()->setMinimumSectionSize(10);
    // The widths go to the columns from the first one on, in the order listed, and columns beyond
    // the list keep their default width.
    int column = 0;
    for (const int width : columnWidths)
        view->setColumnWidth(column++, width);
    return view;
}

} // namespace lunvexa
