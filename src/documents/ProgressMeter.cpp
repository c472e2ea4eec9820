/*
 * reach scales done against the total from setTotal to per mille, clamped to 0 to 1000, and calls
 * report only when the value rises. Before a positive total is set, it reports nothing.
 */
#include "ProgressMeter.h"

#include <algorithm>

namespace lunvexa {

ProgressMeter::ProgressMeter(std::function<void(int permille)> report)
    : m_report(std::move(report))
{
}

void ProgressMeter::setTotal(qint64 total)
{
    m_total = total;
}

void ProgressMeter::reach(qint64 done)
{
    if (!m_report || m_total <= 0)
        return;
    const auto permille = static_cast<int>(std::clamp<qint64>(done * 1000 / m_total, 0, 1000));
    if (permille > m_reported) {
        m_reported = permille;
        m_report(permille);
    }
}

} // namespace lunvexa
