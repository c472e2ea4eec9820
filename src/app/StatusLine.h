#pragma once

#include "common/StatusReporter.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace lunvexa {

// The status label of the window. A text without a stamp is shown at once; bursts of them
// are thinned out to the latest, which is always shown before anything made after it. A
// stamped message waits for its network time stamp on a thread of its own, so neither the
// window nor the actions wait for the network, and appears once the stamp is there and every
// stamped message made before it has appeared. Nothing made before a stamped message that is
// shown takes its place.
class StatusLine final : public QObject, public StatusReporter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusLine)

public:
    // Lives on the label's thread.
    StatusLine(QLabel* label, std::string timeServer);
    ~StatusLine() override;

    void showProgress(const std::string& text) override;
    void showStamped(const std::string& message) override;

    // True when no stamp is being fetched.
    bool isIdle() const;
    // Drops the texts not shown yet.
    void dropPending();
    bool waitUntilIdle(int milliseconds) { return m_stampFetches.waitForDone(milliseconds); }

signals:
    // Each text as the label takes it.
    void shown(const QString& text);

private:
    struct Text
    {
        quint64 order = 0; // when it was made: larger is later
        std::string text;
    };
    struct StampedMessage
    {
        quint64 order = 0;
        std::string message;
        std::optional<std::string> stamp;
    };

    void fetchStamp(quint64 order);
    // Asks the label's thread to show what is ready; call with m_mutex held.
    void requestPresent();
    // On the label's thread.
    void present();

    QPointer<QLabel> m_label;
    const std::string m_timeServer;
    std::mutex m_mutex;
    quint64 m_made = 0; // guarded by m_mutex
    // Progress texts not shown yet. Only the last one may give way to a newer one, and only
    // while no stamped message was made after it.
    std::vector<Text> m_progress; // guarded by m_mutex
    quint64 m_lastStampedOrder = 0; // guarded by m_mutex
    std::deque<StampedMessage> m_stamped; // in the order made; guarded by m_mutex
    bool m_presentRequested = false; // guarded by m_mutex
    // Last member: its destructor waits for the fetches, which still touch the others.
    mutable QThreadPool m_stampFetches;
};

} // namespace lunvexa
