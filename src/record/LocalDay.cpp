/*
 * Converts between epoch milliseconds and local calendar days through Qt's local-time conversions.
 */
#include "LocalDay.h"

#include <QDateTime>

namespace lunvexa {

QDate localDay(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).date();
}

std::int64_t localDayStartMs(const QDate& day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

} // namespace lunvexa
