/*
 * Builds the window's local days, oldest first, with their UTC starts, and finds a moment's day by
 * binary search over them.
 */
#include "DayWindow.h"

#include "LocalDay.h"

#include <algorithm>

namespace lunvexa {

DayWindow::DayWindow(std::int64_t nowMs, int dayCount)
{
    const QDate today = localDay(nowMs);
    for (int back = dayCount - 1; back >= 0; --back)
        m_days.push_back(today.addDays(-back));
    for (const QDate& day : m_days)
        m_starts.push_back(localDayStartMs(day));
    m_starts.push_back(localDayStartMs(today.addDays(1)));
}

int DayWindow::indexOf(std::int64_t ms) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), ms);
    // With starts s0, s1, s2, a moment in [s0, s1) gives 0. A moment before s0 gives -1, and one
    // at or after the last start gives dayCount.
    return static_cast<int>(after - m_starts.begin()) - 1;
}

} // namespace lunvexa
