#include "DueChart.h"

namespace lunvexa {

namespace {

constexpr int labelEvery = 2; // days between the dates under the bars, counted from today

} // namespace

DueChart::DueChart(QWidget* parent)
    : DayBarChart(parent, QStringLiteral("每天到期复习题数"), QStringLiteral("今后14天没有到期复习的题目"), labelEvery)
{
}

void DueChart::setDays(const QDate& today, const std::array<int, ReviewPlan::chartDays>& duePerDay)
{
    m_today = today;
    m_duePerDay = duePerDay;
    // No days without a day to count them from: a read that failed.
    daysChanged(today.isValid() ? ReviewPlan::chartDays : 0, 0);
}

QDate DueChart::dayOf(int index) const
{
    return m_today.addDays(index);
}

long long DueChart::barOf(int index) const
{
    return m_duePerDay[static_cast<size_t>(index)];
}

// "12月14日 到期复习5题", today "今天 (12月13日) 待复习5题".
QString DueChart::textOf(int index) const
{
    const QDate day = dayOf(index);
    const QString date = QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
    const int due = m_duePerDay[static_cast<size_t>(index)];
    if (index == 0)
        return QStringLiteral("今天 (%1) 到期%2题").arg(date).arg(due);
    return QStringLiteral("%1 到期%2题").arg(date).arg(due);
}

} // namespace lunvexa
