// The Date reader and the time stamp on arbitrary header texts and on dates with arbitrary
// numbers: the time is always a valid date-time within the years 100 to 9999, its stamp is a
// valid stamp text that reads back as the same time, and a date within range comes out
// exactly eight hours later, or held at the last second of 9999.

#include "FuzzCheck.h"
#include "net/NetworkTime.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

using namespace lunvexa;

namespace {

using namespace std::chrono;

sys_seconds asSeconds(const DateTime& time)
{
    const sys_days date = year_month_day(
        year(time.year), month(static_cast<unsigned>(time.month)), day(static_cast<unsigned>(time.day)));
    return date + hours(time.hour) + minutes(time.minute) + seconds(time.second);
}

bool isValid(const DateTime& time)
{
    const year_month_day date(
        year(time.year), month(static_cast<unsigned>(time.month)), day(static_cast<unsigned>(time.day)));
    return time.year >= 100 && time.year <= 9999 && date.ok() && time.hour >= 0 && time.hour <= 23 && time.minute >= 0
        && time.minute <= 59 && time.second >= 0 && time.second <= 59;
}

// Reads a decimal number without sign or leading zero, then the unit after it.
bool readField(std::string_view& text, std::string_view unit, int& field)
{
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 5 || (digits > 1 && text[0] == '0') || text.substr(digits, unit.size()) != unit)
        return false;
    field = std::stoi(std::string(text.substr(0, digits)));
    text.remove_prefix(digits + unit.size());
    return true;
}

// The time a stamp text stands for; a text that is no stamp gives nothing.
std::optional<DateTime> readStamp(std::string_view text)
{
    DateTime time;
    if (!readField(text, "年", time.year) || !readField(text, "月", time.month) || !readField(text, "日", time.day))
        return std::nullopt;
    time.hour = time.minute = time.second = 0;
    if (!text.empty() && !readField(text, "时", time.hour))
        return std::nullopt;
    if (!text.empty() && !readField(text, "分", time.minute))
        return std::nullopt;
    if (!text.empty() && !readField(text, "秒", time.second))
        return std::nullopt;
    if (!text.empty())
        return std::nullopt;
    return time;
}

void checkTime(const DateTime& time)
{
    FUZZ_CHECK(isValid(time));
    const std::string stamp = timeStampText(time);
    const std::optional<DateTime> read = readStamp(stamp);
    FUZZ_CHECK(read.has_value());
    FUZZ_CHECK(*read == time);
}

std::string dateHeaders(FuzzedDataProvider& input, DateTime& written)
{
    static constexpr std::array<std::string_view, 12> months
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    written.day = input.ConsumeIntegralInRange(-1, 40);
    written.month = input.ConsumeIntegralInRange(1, 12);
    written.year = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 10001) : input.ConsumeIntegral<int>();
    written.hour = input.ConsumeIntegralInRange(-1, 25);
    written.minute = input.ConsumeIntegralInRange(-1, 61);
    written.second = input.ConsumeIntegralInRange(-1, 61);
    return "HTTP/1.1 200 OK\r\nDate: Sun, " + std::to_string(written.day) + " "
        + std::string(months[static_cast<size_t>(written.month) - 1]) + " " + std::to_string(written.year) + " "
        + std::to_string(written.hour) + ":" + std::to_string(written.minute) + ":" + std::to_string(written.second)
        + " GMT\r\n" + input.ConsumeRemainingBytesAsString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    if (!input.ConsumeBool()) {
        checkTime(timeFromHeaders(input.ConsumeRemainingBytesAsString()));
        return 0;
    }
    DateTime written;
    const DateTime time = timeFromHeaders(dateHeaders(input, written));
    checkTime(time);
    if (isValid(written)) {
        const sys_seconds expected = asSeconds(written) + hours(8);
        const DateTime last {9999, 12, 31, 23, 59, 59};
        FUZZ_CHECK(asSeconds(time) == std::min(expected, asSeconds(last)));
    }
    return 0;
}
