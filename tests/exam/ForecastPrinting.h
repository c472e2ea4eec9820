#pragma once

#include "exam/ScoreForecast.h"

// Failure output for a forecast: its figures in tenths, found by QTest through the argument's
// namespace.
namespace lunvexa {
char* toString(const ScoreForecast& forecast);
} // namespace lunvexa
