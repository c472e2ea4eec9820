/*
 * Orders the status texts by a running counter under one mutex: progress texts go to a vector, and
 * stamped messages go to a deque. Up to four pool threads fetch the messages' stamps at once. Each
 * path ends in requestPresent, which queues at most one present call to the label's thread.
 * present takes every progress text and the leading stamped messages whose stamps have arrived,
 * sorts them by order and shows each one in turn.
 */
#include "StatusLine.h"

#include "common/GbkCodec.h"
#include "net/NetworkTime.h"

#include <QLabel>

#include <algorithm>
#include <utility>

namespace lunvexa {

namespace {

// Stamps are fetched side by side, so one slow answer does not hold back the next stamp.
constexpr int parallelStampFetches = 4;

} // namespace

StatusLine::StatusLine(QLabel* label, std::string timeServer)
    : m_label(label)
    , m_timeServer(std::move(timeServer))
{
    m_stampFetches.setMaxThreadCount(parallelStampFetches);
}

StatusLine::~StatusLine()
{
    dropPending();
    m_stampFetches.waitForDone();
}

void StatusLine::showProgress(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    const quint64 order = ++m_made;
    // The last progress text is overwritten only if no stamped message was made after it: progress
    // 1, stamped 2, progress 3 keeps 1 and 3, while progress 3 then 4 leaves only 4.
    if (!m_progress.empty() && m_progress.back().order > m_lastStampedOrder)
        m_progress.back() = {order, text};
    else
        m_progress.push_back({order, text});
    requestPresent();
}

void StatusLine::showStamped(const std::string& message)
{
    std::lock_guard lock(m_mutex);
    const quint64 order = ++m_made;
    m_lastStampedOrder = order;
    m_stamped.push_back({order, message, std::nullopt});
    // No present is requested here; the fetch requests it once the stamp is in.
    m_stampFetches.start([this, order] { fetchStamp(order); });
}

bool StatusLine::isIdle() const
{
    return m_stampFetches.activeThreadCount() == 0;
}

void StatusLine::dropPending()
{
    std::lock_guard lock(m_mutex);
    // clear drops fetches not yet started; a running one finds its order gone and returns.
    m_stampFetches.clear();
    m_stamped.clear();
    m_progress.clear();
}

void StatusLine::fetchStamp(quint64 order)
{
    // Fetched without the lock, so other texts can still be queued and shown while the network
    // answers.
    std::string stamp = timeStamp(m_timeServer);
    std::lock_guard lock(m_mutex);
    const auto message = std::find_if(
        m_stamped.begin(), m_stamped.end(), [order](const StampedMessage& made) { return made.order == order; });
    if (message == m_stamped.end())
        return;
    message->stamp = std::move(stamp);
    // A later message waits for the ones before it.
    if (message == m_stamped.begin())
        requestPresent();
}

void StatusLine::requestPresent()
{
    // The flag folds any number of requests into one queued present until that call runs and
    // resets it.
    if (m_presentRequested)
        return;
    m_presentRequested = true;
    QMetaObject::invokeMethod(this, &StatusLine::present, Qt::QueuedConnection);
}

void StatusLine::present()
{
    std::vector<Text> ready;
    {
        std::lock_guard lock(m_mutex);
        m_presentRequested = false;
        ready = std::exchange(m_progress, {});
        // Stamped messages are taken only from the front while they have stamps, so one still
        // fetching holds back every later one.
        for (; !m_stamped.empty() && m_stamped.front().stamp; m_stamped.pop_front())
            ready.push_back({m_stamped.front().order, *m_stamped.front().stamp + m_stamped.front().message});
    }
    std::sort(ready.begin(), ready.end(), [](const Text& a, const Text& b) { return a.order < b.order; });
    for (const Text& text : ready) {
        const QString shownText = fromGbk(text.text);
        // The QPointer is null once the label is gone; the signal is still emitted.
        if (m_label)
            m_label->setText(shownText);
        emit shown(shownText);
    }
}

} // namespace lunvexa
