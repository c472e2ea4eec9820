#include "StatisticsControls.h"

#include "DailyChart.h"
#include "FittingLabel.h"
#include "PlacedControls.h"
#include "TextTableModel.h"
#include "common/GbkCodec.h"

#include <QTableView>

#include <span>
#include <utility>

namespace lunvexa {

namespace {

// A list under its caption; its headers are the captions of its columns.
template <typename Item>
std::pair<QTableView*, TextTableModel*> placeList(QWidget* page, const QString& name, const QString& accessibleName,
    std::span<const TextColumn<Item>> columns, const QRect& rect, std::initializer_list<int> columnWidths)
{
    QStringList headers;
    for (const TextColumn<Item>& column : columns)
        headers.append(fromGbk(column.caption));
    auto* model = new TextTableModel(headers, page);
    QTableView* view = placeTableView(page, name, model, rect, 16, columnWidths);
    view->setAccessibleName(accessibleName);
    return {view, model};
}

void placeListCaption(QWidget* page, const QRect& rect, const QString& text)
{
    placeCaption(page, {}, rect, 19, Qt::AlignLeft, text);
}

} // namespace

StatisticsTab placeStatisticsTab(QWidget* page)
{
    StatisticsTab statistics;
    statistics.page = page;
    // Each list under its caption, below the status line that reaches over the tab control's top;
    // the tab order runs down the left column, then the right one.
    placeListCaption(page, {18, 40, 700, 24}, QStringLiteral("各分类"));
    std::tie(statistics.categoryList, statistics.categoryTable) = placeList(page, QStringLiteral("列表分类统计"),
        QStringLiteral("各分类统计"), categoryColumns(), {18, 66, 700, 178}, {150, 82, 82, 82, 90, 112, 82});

    placeListCaption(page, {18, 250, 700, 24}, QStringLiteral("最近30天"));
    statistics.chart = placeControl<DailyChart>(page, QStringLiteral("图表每日答题"), {18, 276, 700, 277});
    statistics.chart->setFont(pixelFont(14, QString::fromUtf16(listFace)));
    statistics.chart->setAccessibleName(QStringLiteral("最近30天每天答题数和正确率"));
    setColours(statistics.chart, Qt::black, pageWhite);

    placeListCaption(page, {736, 40, 540, 24}, QStringLiteral("答错最多的20题 (双击或回车: 到“考试题”练习)"));
    std::tie(statistics.mostWrongList, statistics.mostWrongTable) = placeList(page, QStringLiteral("列表答错最多"),
        QStringLiteral("答错最多的题目"), mostWrongColumns(), {736, 66, 540, 300}, {425, 90});

    placeListCaption(page, {736, 374, 540, 24}, QStringLiteral("模拟考试成绩"));
    std::tie(statistics.examResultList, statistics.examResultTable) = placeList(page, QStringLiteral("列表考试成绩"),
        QStringLiteral("模拟考试成绩"), examResultColumns(), {736, 400, 540, 153}, {150, 170, 90, 100});

    // Its accessible name is its text, as for the window's other labels.
    statistics.recordNotice
        = placeCaption<FittingLabel>(page, QStringLiteral("学习记录提示"), {18, 40, 1258, 24}, 19, Qt::AlignLeft);
    statistics.recordNotice->setAccessibleDescription(QStringLiteral("学习记录提示"));
    setColours(statistics.recordNotice, QColor(200, 0, 40), QColor(255, 236, 240));
    statistics.recordNotice->hide();
    return statistics;
}

} // namespace lunvexa
