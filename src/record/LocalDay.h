#pragma once

#include <QDate>

#include <cstdint>

namespace lunvexa {

// Local calendar days for moments kept as milliseconds since the epoch, UTC. A day runs from its
// local midnight to the next, so a day of a clock change is 23 or 25 hours long.
QDate localDay(std::int64_t ms);
std::int64_t localDayStartMs(const QDate& day);

} // namespace lunvexa
