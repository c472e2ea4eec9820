/*
 * Places the window's top row at fixed places: the import button, the category radio buttons, the
 * open, capture and save buttons, the draw-order box, the progress line with its number box, the
 * score and the status. Each set's pointers are returned for the window to connect. It also places
 * the download panel with its button.
 */
#include "TopRowControls.h"

#include "FittingLabel.h"
#include "LineItemDelegate.h"
#include "NumberBox.h"
#include "PlacedControls.h"
#include "ProgressLabel.h"
#include "common/DrawOrder.h"
#include "common/GbkCodec.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace lunvexa {

TopRow placeTopRow(QWidget* window)
{
    TopRow top;
    top.importButton = placeButton(window, QStringLiteral("按钮4"), {8, 8, 200, 50}, 29, QStringLiteral("导入题库"));

    // Where the radio button of each category stands, in the order of `categories`.
    static constexpr auto categoryPlaces = std::to_array<QRect>({
        {222, 8, 150, 25},
        {222, 38, 150, 25},
        {360, 8, 200, 25},
        {360, 38, 200, 25},
        {590, 8, 150, 25},
        {590, 38, 150, 25},
    });
    // Each category needs its own place, or the loop would read past the end of the places.
    static_assert(categoryPlaces.size() == categories.size(), "a place for each category");
    for (size_t index = 0; index < categories.size(); ++index) {
        auto* radio
            = placeControl<QRadioButton>(window, QStringLiteral("单选框%1").arg(index + 1), categoryPlaces[index], 20);
        radio->setText(fromGbk(categories[index].caption));
        setColours(radio, accentBlue, pageWhite);
        top.categoryButtons[index] = radio;
    }
    // Radio buttons with the same parent exclude each other, so checking the first leaves exactly
    // one category chosen at the start.
    top.categoryButtons.front()->setChecked(true);

    top.openButton = placeButton(window, QStringLiteral("按钮5"), {740, 8, 120, 50}, 24, QStringLiteral("打开表格"));
    top.captureButton = placeButton(window, QStringLiteral("按钮2"), {870, 8, 200, 50}, 29, QStringLiteral("录入"));
    top.saveButton = placeButton(window, QStringLiteral("按钮3"), {1080, 8, 200, 50}, 29, QStringLiteral("保存"));

    top.drawOrder = placeControl<QComboBox>(window, QStringLiteral("组合框1"), {8, 73, 184, 29}, 21);
    for (const DrawOrderItem& item : drawOrders)
        top.drawOrder->addItem(fromGbk(item.caption));
    // The first draw order is chosen at the start.
    top.drawOrder->setCurrentIndex(0);
    // The delegate is parented to the box, so it lives as long as the box does.
    top.drawOrder->setItemDelegate(new LineItemDelegate(top.drawOrder));

    top.progress = placeCaption<ProgressLabel>(
        window, QStringLiteral("透明标签2"), {210, 72, 401, 30}, 21, Qt::AlignLeft, QStringLiteral("第      题,"));
    // The number box sits over the six spaces of the progress label, so the two read as one line.
    top.numberBox = placeControl<NumberBox>(window, QStringLiteral("编辑框1"), {233, 72, 60, 30}, 21);
    top.numberBox->setText(QStringLiteral("1"));
    top.numberBox->setAlignment(Qt::AlignCenter);
    top.numberBox->setAccessibleName(QStringLiteral("题号"));
    setColours(top.numberBox, accentBlue, pageWhite);
    // Raised so the label, placed just before it, can never cover the number box.
    top.numberBox->raise();
    top.progress->setRoomFiller(top.numberBox);

    // The score line starts without text.
    top.score = placeCaption(window, QStringLiteral("标签1对错次数"), {611, 72, 668, 30}, 21, Qt::AlignLeft);
    top.status
        = placeCaption<FittingLabel>(window, QStringLiteral("透明标签1指示"), {568, 111, 688, 40}, 19, Qt::AlignRight);
    return top;
}

DownloadPanel placeDownloadPanel(QWidget* window)
{
    DownloadPanel download;
    download.panel = placeControl<QFrame>(window, QStringLiteral("外形框1"), {825, 320, 400, 240});
    download.panel->setFrameShape(QFrame::Box);
    setColours(download.panel, Qt::black, pageWhite);
    // The panel is parked out of sight until a newer version is published: its button takes
    // the focus only once the window has been reduced to it.
    download.downloadButton
        = placeButton(download.panel, QStringLiteral("按钮6"), {100, 80, 200, 50}, 29, QStringLiteral("打开网盘下载"));
    download.downloadButton->setFocusPolicy(Qt::NoFocus);
    // Raised above the controls placed before it, so the panel covers them wherever it is moved.
    download.panel->raise();
    return download;
}

} // namespace lunvexa
