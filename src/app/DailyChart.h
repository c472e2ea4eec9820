#pragma once

#include "DayBarChart.h"

#include "record/RecordStatistics.h"

#include <vector>

namespace lunvexa {

// The chart of the last 30 days on the page "学习记录": a bar of the answers given on each day and a
// line through each day's accuracy, the answers counted on the left axis and the accuracy in percent
// on the right one.
class DailyChart final : public DayBarChart
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DailyChart)

public:
    explicit DailyChart(QWidget* parent = nullptr);

    // Oldest first.
    void setDays(std::vector<DayStatistics> days);

protected:
    QDate dayOf(int index) const override;
    long long barOf(int index) const override;
    QString textOf(int index) const override;
    void paintOver(QPainter& painter, const QRect& plot) const override;
    int paintLegendEntries(QPainter& painter, int x) const override;

private:
    std::vector<DayStatistics> m_days;
};

} // namespace lunvexa
