#pragma once

#include "bank/BankFileReader.h"
#include "bank/QuestionTable.h"
#include "common/StatusReporter.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace lunvexa {

inline constexpr int repetitions = 7;

class SilentStatus final : public StatusReporter
{
public:
    void showProgress(const std::string&) override { }
    void showStamped(const std::string& message) override { last = message; }

    std::string last;
};

template <typename Step> double elapsedMs(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median of the runs; prepare() runs untimed before each.
template <typename Step, typename Prepare = void (*)()>
double medianMs(
    Step step, Prepare prepare = [] {})
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        prepare();
        times.push_back(elapsedMs(step));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

inline void loadInto(QuestionTable& bank, const QString& path)
{
    bank.deleteAllRows();
    bank.showRows(RowStore(loadBank(path).bank));
}

} // namespace lunvexa
