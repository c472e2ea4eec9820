#pragma once

#include <QDate>

#include <cstdint>
#include <vector>

namespace lunvexa {

// The last few local calendar days up to and including the day of a moment. A day runs from
// its local midnight to the next, so a day of a clock change is 23 or 25 hours long.
class DayWindow final
{
public:
    DayWindow(std::int64_t nowMs, int dayCount);

    int dayCount() const { return static_cast<int>(m_days.size()); }
    QDate day(int index) const { return m_days[static_cast<size_t>(index)]; }
    // Milliseconds since the epoch, UTC: the first day's start and the end of today.
    std::int64_t startMs() const { return m_starts.front(); }
    std::int64_t endMs() const { return m_starts.back(); }
    // The day a moment within the window falls on, oldest 0.
    int indexOf(std::int64_t ms) const;

private:
    std::vector<QDate> m_days;
    std::vector<std::int64_t> m_starts; // each day's start, then the end of the last day
};

} // namespace lunvexa
