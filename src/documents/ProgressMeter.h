#pragma once

#include <QtGlobal>

#include <functional>

namespace lunvexa {

// Turns the bytes (or pages) done of a known total into per mille, passed on only when it
// rises, so that a parser may report as often as it likes.
class ProgressMeter final
{
    Q_DISABLE_COPY_MOVE(ProgressMeter)

public:
    explicit ProgressMeter(std::function<void(int permille)> report);

    void setTotal(qint64 total);
    void reach(qint64 done);

private:
    std::function<void(int)> m_report;
    qint64 m_total = 0;
    int m_reported = -1;
};

} // namespace lunvexa
