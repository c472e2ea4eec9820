#pragma once

#include <atomic>
#include <functional>

namespace lunvexa {

// How a long export tells how far it got, and learns that it should stop. Both are used on the
// exporting thread, after and before each step (a question written, laid out or drawn).
struct ExportProgress
{
    // The steps done so far and the steps in all; called after every step, so throttle what is shown.
    std::function<void(long long done, long long total)> report;
    // Set by any thread to stop the export before its next step.
    const std::atomic<bool>* cancel = nullptr;

    bool cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
    void step(long long done, long long total) const
    {
        if (report)
            report(done, total);
    }
};

// How an export ended: cancelled and failed leave any file that was there as it was.
enum class ExportResult { written, cancelled, failed };

} // namespace lunvexa
