/*
 * Turns numbers into text: a decimal with at most 13 significant digits and never an exponent, and
 * a share in tenths of a percent.
 */
#include "NumberText.h"

#include <cmath>
#include <cstdio>

namespace lunvexa {

std::string integerText(long long value)
{
    return std::to_string(value);
}

std::string decimalText(double value)
{
    if (!std::isfinite(value))
        return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.13g", value);
    std::string text = buffer;
    if (text.find('e') == std::string::npos)
        return text == "-0" ? "0" : text;

    // Very large or very small values: write them positionally instead of with an exponent.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Keeps 13 significant digits: 1.5e-5 has exponent -5, so it gets 17 decimals, and trimming
    // leaves 0.000015; 1e15 gets none.
    const int decimals = std::max(0, 12 - exponent);
    std::snprintf(buffer, sizeof buffer, "%.*f", std::min(decimals, 40), value);
    text = buffer;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

long long shareInTenths(long long part, long long whole)
{
    // Rounds half up for a positive whole: 1 of 3 gives (2000 + 3) / 6 = 333.
    return (2000 * part + whole) / (2 * whole);
}

} // namespace lunvexa
