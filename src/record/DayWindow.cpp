#include "DayWindow.h"

#include <QDateTime>

#include <algorithm>

namespace lunvexa {

DayWindow::DayWindow(std::int64_t nowMs, int dayCount)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    for (int back = dayCount - 1; back >= 0; --back)
        m_days.push_back(today.addDays(-back));
    for (const QDate& day : m_days)
        m_starts.push_back(day.startOfDay().toMSecsSinceEpoch());
    m_starts.push_back(today.addDays(1).startOfDay().toMSecsSinceEpoch());
}

int DayWindow::indexOf(std::int64_t ms) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), ms);
    return static_cast<int>(after - m_starts.begin()) - 1;
}

} // namespace lunvexa
