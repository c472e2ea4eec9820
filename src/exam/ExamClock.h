#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lunvexa {

// Milliseconds of a monotonic clock; the exam measures its time by differences of readings, so
// tests hand in a fake one.
using ExamClock = std::function<std::int64_t()>;

std::int64_t monotonicMilliseconds();

// "剩余 mm:ss" of the time left. A second begun counts whole, so "剩余 00:00" shows only when the
// time is up; the minutes are not capped at 59: "剩余 120:00".
std::string countdownText(std::int64_t leftMs);

// "mm:ss" of a time used, in whole seconds passed.
std::string durationText(std::int64_t usedMs);

} // namespace lunvexa
