#pragma once

#include <string>
#include <string_view>

namespace lunvexa {

// A calendar date and time of day to the second, years 100 to 9999, Gregorian.
struct DateTime
{
    int year = 100;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The web server asked for the time: its home page over plain HTTP answers a HEAD request
// with a Date header.
extern const char* const defaultTimeServer;

// The server's Date header shifted to UTC+8, held at 9999-12-31 23:59:59 at the latest;
// 100-01-01 08:00:00 when there is no usable answer. Every call makes its own request,
// which ends within the request's default deadline.
DateTime networkTime(const std::string& address = defaultTimeServer);

// The time of a response's header text: its first "Date:" line shifted to UTC+8.
DateTime timeFromHeaders(std::string_view headers);

// The stamp text of a date-time: "2022年3月23日10时51分32秒", shorter when seconds, minutes
// or hours are zero ("2022年3月24日" at midnight).
std::string timeStampText(const DateTime& time);

// timeStampText of networkTime.
std::string timeStamp(const std::string& address = defaultTimeServer);

} // namespace lunvexa
