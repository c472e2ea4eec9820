#pragma once

#include "DayBarChart.h"

#include "record/ReviewPlan.h"

#include <array>

namespace lunvexa {

// The chart of the reviews ahead on the page "学习记录": a bar of the questions falling due on today
// and each of the next 13 days (today's include those due already).
class DueChart final : public DayBarChart
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DueChart)

public:
    explicit DueChart(QWidget* parent = nullptr);

    void setDays(const QDate& today, const std::array<int, ReviewPlan::chartDays>& duePerDay);

protected:
    QDate dayOf(int index) const override;
    long long barOf(int index) const override;
    QString textOf(int index) const override;

private:
    QDate m_today;
    std::array<int, ReviewPlan::chartDays> m_duePerDay {};
};

} // namespace lunvexa
