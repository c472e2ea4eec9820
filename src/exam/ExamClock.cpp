/*
 * Reads a monotonic clock and turns millisecond amounts into minute:second texts. The countdown
 * rounds up to whole seconds, the duration rounds down, and both treat negative amounts as zero.
 */
#include "ExamClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace lunvexa {

namespace {

std::string minutesAndSeconds(std::int64_t seconds)
{
    // Minutes are not capped, so the text can grow past five characters; 32 bytes leave ample
    // room.
    char text[32];
    std::snprintf(
        text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
    return text;
}

} // namespace

std::int64_t monotonicMilliseconds()
{
    // The steady clock's epoch is unspecified, so only differences of readings mean anything.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}

std::string countdownText(std::int64_t leftMs)
{
    // Rounds up: 1 ms left shows "00:01", and only 0 or less shows "00:00".
    return "剩余 " + minutesAndSeconds((std::max<std::int64_t>(leftMs, 0) + 999) / 1000);
}

std::string durationText(std::int64_t usedMs)
{
    // Rounds down: 59,999 ms shows "00:59".
    return minutesAndSeconds(std::max<std::int64_t>(usedMs, 0) / 1000);
}

} // namespace lunvexa
