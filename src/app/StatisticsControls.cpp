/*
 * Builds the controls of the learning-record page at fixed places on the given page and returns
 * them in a StatisticsTab, which StatisticsPage then fills and connects. Small helpers place each
 * list with its own TextTableModel, whose headers come from the GBK captions of its columns. Other
 * helpers place each chart with the list font and the page colours, and each one-line text. The
 * plan choices are made first because the creation order sets the tab order.
 */
#include "StatisticsControls.h"

#include "BoundedSpinBox.h"
#include "DailyChart.h"
#include "DueChart.h"
#include "FittingLabel.h"
#include "PlacedControls.h"
#include "TextTableModel.h"
#include "common/GbkCodec.h"
#include "record/DueReview.h"

#include <QDateEdit>
#include <QPushButton>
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
    // The model gets one column per caption, so any row setRows receives later is cut or padded to
    // this many cells.
    QStringList headers;
    for (const TextColumn<Item>& column : columns)
        headers.append(fromGbk(column.caption));
    // The page is the model's Qt parent; view and model are returned together because the tab
    // keeps both.
    auto* model = new TextTableModel(headers, page);
    QTableView* view = placeTableView(page, name, model, rect, 16, columnWidths);
    view->setAccessibleName(accessibleName);
    return {view, model};
}

void placeListCaption(QWidget* page, const QRect& rect, const QString& text)
{
    // The list captions get an empty object name and take only their text and place.
    placeCaption(page, {}, rect, 19, Qt::AlignLeft, text);
}

template <typename Chart>
Chart* placeChart(QWidget* page, const QString& name, const QString& accessibleName, const QRect& rect)
{
    // Every chart uses the lists' font face at 14 pixels and black on the page's white, so the
    // charts match the tables.
    auto* chart = placeControl<Chart>(page, name, rect);
    chart->setFont(pixelFont(14, QString::fromUtf16(listFace)));
    chart->setAccessibleName(accessibleName);
    setColours(chart, Qt::black, pageWhite);
    return chart;
}

// A one-line text whose accessible name is its text, as for the window's other labels.
FittingLabel* placeLine(QWidget* page, const QString& name, const QRect& rect, int fontPixels)
{
    auto* line = placeCaption<FittingLabel>(page, name, rect, fontPixels, Qt::AlignLeft);
    // The object name also becomes the accessible description.
    line->setAccessibleDescription(name);
    return line;
}

// The exam date and the new questions a day, in a row over the left column.
void placePlanChoices(StatisticsTab& statistics)
{
    QWidget* page = statistics.page;
    QLabel* dateCaption = placeCaption(
        page, QStringLiteral("考试日期说明"), {18, 40, 84, 32}, 19, Qt::AlignLeft, QStringLiteral("考试日期"));
    statistics.examDate = placeControl<QDateEdit>(page, QStringLiteral("考试日期"), {104, 40, 142, 32}, 17);
    // The box shows the same yyyy-MM-dd form that the record keeps, and opens a calendar to pick
    // from.
    statistics.examDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    statistics.examDate->setCalendarPopup(true);
    // An exam date is today or later; the day before stands for none.
    const QDate noDate = QDate::currentDate().addDays(-1);
    // The choice spans ten years from yesterday. With the date at the minimum the box shows the
    // special text instead of yesterday's date, and shownRule reads that minimum as no date.
    statistics.examDate->setDateRange(noDate, noDate.addYears(10));
    statistics.examDate->setSpecialValueText(QStringLiteral("未设定"));
    statistics.examDate->setDate(noDate);
    statistics.examDate->setAccessibleName(QStringLiteral("考试日期"));
    dateCaption->setBuddy(statistics.examDate);
    statistics.clearExamDate
        = placeButton(page, QStringLiteral("清除考试日期"), {250, 40, 56, 32}, 17, QStringLiteral("清除"));
    statistics.clearExamDate->setAccessibleName(QStringLiteral("清除考试日期"));

    QLabel* newCaption = placeCaption(
        page, QStringLiteral("每日新题说明"), {326, 40, 84, 32}, 19, Qt::AlignLeft, QStringLiteral("每日新题"));
    auto* newPerDay = placeControl<BoundedSpinBox>(page, QStringLiteral("每日新题"), {412, 40, 96, 32}, 17);
    // The box stops at newPerDayMaximum, so each value it sends to the record comes back unchanged
    // through the clamp in RememberedStudyPlan::read.
    newPerDay->setRange(NewQuestionRule::minPerDay, StatisticsTab::newPerDayMaximum);
    // This default stays only until loadFromRecord shows the kept number.
    newPerDay->setValue(NewQuestionRule::defaultPerDay);
    newPerDay->setSuffix(QStringLiteral(" 题"));
    newPerDay->setAccessibleName(QStringLiteral("每日新题"));
    newCaption->setBuddy(newPerDay);
    // The tab keeps it as a plain QSpinBox, which is all StatisticsPage needs.
    statistics.newPerDay = newPerDay;
    // This first text is the bare maximum; StatisticsPage::fill rewrites it after each read,
    // adding today's number when the plan raises it.
    statistics.newPerDayBound = placeCaption<FittingLabel>(page, QStringLiteral("每日新题上限"), {514, 40, 204, 32}, 17,
        Qt::AlignLeft, QStringLiteral("最多 %1 题").arg(StatisticsTab::newPerDayMaximum));
}

} // namespace

StatisticsTab placeStatisticsTab(QWidget* page)
{
    // A number the spin box allows must not be cut by the record's clamp, or a kept choice would
    // come back changed.
    static_assert(StatisticsTab::newPerDayMaximum <= NewQuestionRule::maxPerDay);
    StatisticsTab statistics;
    statistics.page = page;
    // Below the status line that reaches over the tab control's top: on the left the plan's choices,
    // its texts, the categories and the last 30 days; on the right the days ahead and the lists. The
    // tab order runs down the left column, then the right one.
    placePlanChoices(statistics);
    // The plan and forecast lines start empty; fill sets their texts from each reading.
    statistics.plan = placeLine(page, QStringLiteral("复习计划"), {18, 76, 700, 26}, 19);
    statistics.forecast = placeLine(page, QStringLiteral("预计得分"), {18, 104, 700, 26}, 19);

    placeListCaption(page, {18, 134, 700, 24}, QStringLiteral("各分类"));
    // std::tie unpacks the returned view and model into the tab's two fields for this list.
    std::tie(statistics.categoryList, statistics.categoryTable) = placeList(page, QStringLiteral("列表分类统计"),
        QStringLiteral("各分类统计"), categoryColumns(), {18, 160, 700, 150}, {150, 82, 82, 82, 90, 112, 82});

    placeListCaption(page, {18, 316, 700, 24}, QStringLiteral("最近30天"));
    statistics.chart = placeChart<DailyChart>(
        page, QStringLiteral("图表每日答题"), QStringLiteral("最近30天每天答题数和正确率"), {18, 342, 700, 211});

    placeListCaption(page, {736, 40, 540, 24}, QStringLiteral("今后14天"));
    statistics.dueChart = placeChart<DueChart>(
        page, QStringLiteral("图表到期复习"), QStringLiteral("今后14天每天到期复习题数"), {736, 66, 540, 160});

    // The caption announces the activation that StatisticsPage connects on this list: it asks to
    // practise the row's question.
    placeListCaption(page, {736, 232, 540, 24}, QStringLiteral("答错最多的20题 (双击或回车: 到“考试题”练习)"));
    std::tie(statistics.mostWrongList, statistics.mostWrongTable) = placeList(page, QStringLiteral("列表答错最多"),
        QStringLiteral("答错最多的题目"), mostWrongColumns(), {736, 258, 540, 140}, {425, 90});

    placeListCaption(page, {736, 404, 540, 24}, QStringLiteral("模拟考试成绩"));
    std::tie(statistics.examResultList, statistics.examResultTable) = placeList(page, QStringLiteral("列表考试成绩"),
        QStringLiteral("模拟考试成绩"), examResultColumns(), {736, 430, 540, 123}, {136, 140, 80, 80, 80});

    // The notice covers the row of plan choices and is placed last, so it is drawn above them. It
    // stays hidden until showRecordNotice gets a text that is not empty.
    statistics.recordNotice = placeLine(page, QStringLiteral("学习记录提示"), {18, 40, 1258, 24}, 19);
    setColours(statistics.recordNotice, QColor(200, 0, 40), QColor(255, 236, 240));
    statistics.recordNotice->hide();
    return statistics;
}

} // namespace lunvexa
