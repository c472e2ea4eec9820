/*
 * Turns a rising count into progress text, shown at most once per interval. report() drops counts
 * not above the shown one and counts that come too soon, finish() shows a final count not yet
 * shown, and show() records what is on screen.
 */
#include "ProgressThrottle.h"

#include "NumberText.h"

namespace lunvexa {

ProgressThrottle::ProgressThrottle(
    StatusReporter& status, std::string prefix, std::string suffix, std::chrono::steady_clock::duration interval)
    : m_status(status)
    , m_prefix(std::move(prefix))
    , m_suffix(std::move(suffix))
    , m_interval(interval)
{
}

void ProgressThrottle::report(long long count)
{
    if (count <= m_lastShown)
        return;
    const auto now = std::chrono::steady_clock::now();
    // A last shown count of 0 means nothing is on screen yet, so the first report passes whatever
    // time m_lastShownAt holds.
    if (m_lastShown != 0 && now - m_lastShownAt < m_interval)
        return;
    m_lastShownAt = now;
    show(count);
}

void ProgressThrottle::finish(long long count)
{
    if (count > 0 && count != m_lastShown)
        show(count);
}

void ProgressThrottle::show(long long count)
{
    m_lastShown = count;
    m_status.showProgress(m_prefix + integerText(count) + m_suffix);
}

} // namespace lunvexa
