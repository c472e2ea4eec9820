/*
 * Prints a forecast's four figures in tenths for QTest failure messages, returning a qstrdup copy
 * that QTest frees.
 */
#include "ForecastPrinting.h"

#include <QByteArray>

#include <sstream>

namespace lunvexa {

char* toString(const ScoreForecast& forecast)
{
    std::ostringstream out;
    out << "expected " << forecast.expectedTenths << ", 10% " << forecast.lowTenths << ", 90% " << forecast.highTenths
        << ", pass " << forecast.passTenths << " (tenths)";
    return qstrdup(out.str().c_str());
}

} // namespace lunvexa
