#pragma once

#include "record/RecordStatistics.h"

#include <QWidget>

#include <vector>

namespace lunvexa {

// The chart of the page "学习记录", drawn with QPainter: a bar of the answers given on each day
// and a line through each day's accuracy, the answers counted on the left axis and the accuracy
// in percent on the right one. One day is selected (today at first; Left, Right, Home, End or a
// click choose another); its numbers stand above the bars and are the chart's accessible
// description.
class DailyChart final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DailyChart)

public:
    explicit DailyChart(QWidget* parent = nullptr);

    // Oldest first.
    void setDays(std::vector<DayStatistics> days);
    QString selectedDayText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRect plotArea() const;
    // The day whose column holds the x position, or -1.
    int dayAt(int x) const;
    double columnWidth() const;
    void select(int index);
    void paintGrid(QPainter& painter, const QRect& plot, long long scaleStep) const;
    void paintBars(QPainter& painter, const QRect& plot, long long scaleTop) const;
    void paintAccuracy(QPainter& painter, const QRect& plot) const;
    void paintLegend(QPainter& painter) const;

    std::vector<DayStatistics> m_days;
    int m_selected = -1;
};

} // namespace lunvexa
